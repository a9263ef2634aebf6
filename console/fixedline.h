// The ending of a line as the print file writes it, and a line of text that
// is fixed when the program is built together with the bytes written for
// it. A line goes out without its trailing blanks, then CR LF; endline does
// that once, at compile time for a fixed line and at run time for the print
// file's image, so that a fixed line goes out as it stands, with no copy
// into the image and no search for its last character.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace console {

// The character in front of a line that begins a new page.
inline constexpr char formfeed = 12;

// Ends the line of the n characters at text: leaves out their trailing
// blanks and puts CR LF after the rest, in the two characters of room that
// must follow the n. Returns the length of the line with its CR LF.
constexpr std::size_t endline(char* text, std::size_t n) {
  while (n > 0 && text[n - 1] == ' ') --n;
  text[n] = '\r';
  text[n + 1] = '\n';
  return n + 2;
}

// A fixed line as the print file takes it: the text as it was given, and
// the bytes of its line, with a form feed in the byte before them.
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
    bytes_[0] = formfeed;
    for (std::size_t i = 0; i + 1 < n; ++i) bytes_[1 + i] = text[i];
    linelength_ = endline(bytes_ + 1, n - 1);
  }

  constexpr std::string_view text() const { return {text_, n - 1}; }
  constexpr std::string_view line() const { return {bytes_ + 1, linelength_}; }
  constexpr operator lineview() const { return {text(), line()}; }

 private:
  char text_[n] = {};
  // The form feed, the text, CR LF.
  char bytes_[n + 2] = {};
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
