// A line of text that is fixed when the program is built, together with the
// bytes that outimage writes for it where nothing is pending: the text
// without its trailing blanks, then CR LF. Made at compile time, so that
// such a line goes out as it stands, with no copy into the image and no
// search for its last character.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace console {

// A fixed line as the print file takes it: the text as it was given, and
// the bytes of its line.
struct lineview {
  std::string_view text;
  std::string_view line;
};

// n is the size of the literal, its NUL included.
template <std::size_t n>
class fixedline {
 public:
  consteval fixedline(const char (&text)[n]) {
    for (std::size_t i = 0; i < n; ++i) text_[i] = text[i];
    std::size_t used = n - 1;
    while (used > 0 && text[used - 1] == ' ') --used;
    for (std::size_t i = 0; i < used; ++i) line_[i] = text[i];
    line_[used] = '\r';
    line_[used + 1] = '\n';
    linelength_ = used + 2;
  }

  constexpr std::string_view text() const { return {text_, n - 1}; }
  constexpr std::string_view line() const { return {line_, linelength_}; }
  constexpr operator lineview() const { return {text(), line()}; }

 private:
  char text_[n] = {};
  char line_[n + 1] = {};
  std::size_t linelength_ = 0;
};

// The views of an array of fixed lines, which must outlive them.
template <std::size_t n, std::size_t count>
constexpr std::array<lineview, count> views(const std::array<fixedline<n>, count>& lines) {
  std::array<lineview, count> all{};
  for (std::size_t i = 0; i < count; ++i) all[i] = lines[i];
  return all;
}

}  // namespace console
