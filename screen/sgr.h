// The select graphic rendition sequence, ESC [ code m, with which the
// program sets the terminal's colours: the codes it sends and the parts it
// is made of; and the cursor position sequence ESC [ row ; col f. Where
// nothing is pending in standard output's line, the screen composes a whole
// sequence on the stack and writes it at once; else it puts the parts into
// the line one at a time. The signal handlers, which may not touch that
// line, put the whole sequence into a buffer of their own with put.
// Everything here is async-signal-safe: no allocation and no library calls.
#pragma once

#include <cstddef>
#include <cstdint>

namespace quantelo::sgr {

// The control sequence introducer, with which every sequence of the
// screen begins, and the final letter of this one.
inline constexpr char csi[] = "\x1b[";
static_assert(sizeof csi == 3, "the sequences put below begin with the two characters of csi");
inline constexpr char final = 'm';

// Code 0 resets the text and the background to the terminal's own colours;
// a colour number from 0 to lastcolour added to textbase selects the text
// colour, added to backgroundbase the background colour.
inline constexpr std::int32_t reset = 0;
inline constexpr std::int32_t textbase = 30;
inline constexpr std::int32_t backgroundbase = 40;
inline constexpr std::int32_t lastcolour = 7;

// The length of the longest sequence that put writes.
inline constexpr std::size_t longest = sizeof csi - 1 + 2 + 1;

// Puts the sequence of a code from 0 to 99 (every code above) into out,
// the code in decimal without leading zeros, and returns its length.
constexpr std::size_t put(char* out, std::int32_t code) {
  out[0] = csi[0];
  out[1] = csi[1];
  std::size_t n = sizeof csi - 1;
  if (code > 9) out[n++] = static_cast<char>('0' + code / 10);
  out[n++] = static_cast<char>('0' + code % 10);
  out[n++] = final;
  return n;
}

// The numbers that the composed sequences carry: those that the screen
// writes with at most four digits and no asterisks.
inline constexpr std::int32_t largestnumber = 9999;
constexpr bool composable(std::int32_t number) { return number >= 0 && number <= largestnumber; }

// The final letter of the cursor position sequence, the separator of its
// two numbers, and the length of the longest one.
inline constexpr char cursorfinal = 'f';
inline constexpr char separator = ';';
inline constexpr std::size_t longestcursor = sizeof csi - 1 + 4 + 1 + 4 + 1;

// Puts a composable number in decimal without leading zeros into out and
// returns its length.
constexpr std::size_t putnumber(char* out, std::int32_t number) {
  std::size_t n = 0;
  if (number > 999) {
    out[n++] = static_cast<char>('0' + number / 1000);
    number %= 1000;
    out[n++] = static_cast<char>('0' + number / 100);
    number %= 100;
    out[n++] = static_cast<char>('0' + number / 10);
  } else if (number > 99) {
    out[n++] = static_cast<char>('0' + number / 100);
    number %= 100;
    out[n++] = static_cast<char>('0' + number / 10);
  } else if (number > 9) {
    out[n++] = static_cast<char>('0' + number / 10);
  }
  out[n++] = static_cast<char>('0' + number % 10);
  return n;
}

// Puts the cursor position sequence of two composable numbers into out and
// returns its length.
constexpr std::size_t putcursor(char* out, std::int32_t row, std::int32_t col) {
  out[0] = csi[0];
  out[1] = csi[1];
  std::size_t n = sizeof csi - 1;
  n += putnumber(out + n, row);
  out[n++] = separator;
  n += putnumber(out + n, col);
  out[n++] = cursorfinal;
  return n;
}

}  // namespace quantelo::sgr
