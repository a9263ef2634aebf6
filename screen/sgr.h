// The select graphic rendition sequence, ESC [ code m, with which the
// program sets the terminal's colours: the codes it sends and the parts it
// is made of; and the cursor position sequence ESC [ row ; col f. Each
// sequence is given once, as its pieces in order, to a sink: the composer
// below puts them into a buffer, the screen puts them into standard
// output's line one at a time. Where nothing is pending in that line, the
// screen composes a whole sequence on the stack and writes it at once;
// else it puts the pieces into the line. The signal handlers, which may not
// touch that line, compose the whole sequence into a buffer of their own
// with put. Everything here is async-signal-safe: no allocation and no
// library calls; the digits are console::editint's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/numedit.h"

namespace quantelo::sgr {

// The control sequence introducer, with which every sequence of the
// screen begins, and the final letter of this one.
inline constexpr char csi[] = "\x1b[";
inline constexpr char final = 'm';

// Code 0 resets the text and the background to the terminal's own colours;
// a colour number from 0 to lastcolour added to textbase selects the text
// colour, added to backgroundbase the background colour.
inline constexpr std::int32_t reset = 0;
inline constexpr std::int32_t textbase = 30;
inline constexpr std::int32_t backgroundbase = 40;
inline constexpr std::int32_t lastcolour = 7;

// The numbers that the composed sequences carry: those that the screen
// writes with at most four digits and no asterisks.
inline constexpr std::int32_t largestnumber = 9999;
constexpr bool composable(std::int32_t number) { return number >= 0 && number <= largestnumber; }

// The final letter of the cursor position sequence, the separator of its
// two numbers.
inline constexpr char cursorfinal = 'f';
inline constexpr char separator = ';';

// The pieces of each sequence, in order, into a sink that has
// text(std::string_view), character(char) and number(std::int32_t).
template <class sink>
constexpr void rendition(sink& out, std::int32_t code) {
  out.text(csi);
  out.number(code);
  out.character(final);
}

template <class sink>
constexpr void cursor(sink& out, std::int32_t row, std::int32_t col) {
  out.text(csi);
  out.number(row);
  out.character(separator);
  out.number(col);
  out.character(cursorfinal);
}

// The sink that composes a sequence whole in a buffer large enough for it.
class composer {
 public:
  constexpr explicit composer(char* out) : out_(out) {}
  constexpr void text(std::string_view t) {
    for (char c : t) out_[n_++] = c;
  }
  constexpr void character(char c) { out_[n_++] = c; }
  constexpr void number(std::int32_t n) { n_ += console::editint(n, out_ + n_); }
  constexpr std::size_t size() const { return n_; }

 private:
  char* out_;
  std::size_t n_ = 0;
};

// The codes that the composed sequences carry, and the lengths of the
// longest sequences composed: a code of two digits, and a cursor position
// of two composable numbers.
inline constexpr std::int32_t largestcode = 99;
constexpr bool composablecode(std::int32_t code) { return code >= 0 && code <= largestcode; }
inline constexpr std::size_t longest = sizeof csi - 1 + 2 + 1;
inline constexpr std::size_t longestcursor = sizeof csi - 1 + 4 + 1 + 4 + 1;

// Composes the sequence of a code from 0 to 99 (every code above) into out
// and returns its length.
constexpr std::size_t put(char* out, std::int32_t code) {
  composer whole(out);
  rendition(whole, code);
  return whole.size();
}

// Composes the cursor position sequence of two composable numbers into out
// and returns its length.
constexpr std::size_t putcursor(char* out, std::int32_t row, std::int32_t col) {
  composer whole(out);
  cursor(whole, row, col);
  return whole.size();
}

}  // namespace quantelo::sgr
