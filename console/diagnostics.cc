#include "console/diagnostics.h"

#include "console/os.h"

namespace console {

void diagnostics::piece(std::string_view text) {
  if (text.size() > width) text = text.substr(0, width);
  if (current_.size() + text.size() > width) endline();
  current_ += text;
}

void diagnostics::endline() {
  current_ += "\r\n";
  os::writeall(2, current_.data(), current_.size());  // nowhere to report a failure
  current_.clear();
}

}  // namespace console
