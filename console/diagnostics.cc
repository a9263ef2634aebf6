#include "console/diagnostics.h"

#include <algorithm>

#include "console/os.h"

namespace console {

void diagnostics::piece(std::string_view text) noexcept {
  if (text.size() > width) text = text.substr(0, width);
  if (length_ + text.size() > width) endline();
  std::copy(text.begin(), text.end(), current_ + length_);
  length_ += text.size();
}

void diagnostics::endline() noexcept {
  current_[length_++] = '\r';
  current_[length_++] = '\n';
  os::writeall(2, current_, length_);  // nowhere to report a failure
  length_ = 0;
}

}  // namespace console
