#include "console/text.h"

#include "console/runerror.h"

namespace console {

std::size_t textlength(int n) {
  if (n < 0 || n > maxtextlength) throw runerror(err::blanksrange);
  return static_cast<std::size_t>(n);
}

std::string blanks(int n) { return std::string(textlength(n), ' '); }

std::string strip(std::string_view t) {
  std::size_t end = t.find_last_not_of(' ');
  return std::string(end == std::string_view::npos ? std::string_view{} : t.substr(0, end + 1));
}

}  // namespace console
