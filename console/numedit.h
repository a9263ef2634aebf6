// Editing of numbers into text: the shortest edited forms that the output
// fields are built from.
#pragma once

#include <cstddef>
#include <cstdint>

namespace console {

// Room enough for any integer: a sign and ten digits.
inline constexpr std::size_t intitemmax = 11;

// Room that editfix needs for any item it writes.
inline constexpr std::size_t fixitemmax = 480;

// Writes the decimal digits of i, with "-" in front when negative, and
// returns their number. The one routine that writes an integer's digits:
// the output fields and the screen's control sequences, also those composed
// when the program is built and those the signal handlers compose, so it
// is constexpr and calls nothing.
constexpr std::size_t editint(std::int32_t i, char* out) {
  std::uint32_t magnitude =
      i < 0 ? 0u - static_cast<std::uint32_t>(i) : static_cast<std::uint32_t>(i);
  char reversed[intitemmax];
  std::size_t count = 0;
  do {
    reversed[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  std::size_t n = 0;
  if (i < 0) out[n++] = '-';
  while (count > 0) out[n++] = reversed[--count];
  return n;
}

// Writes r in fixed-point notation with n >= 0 decimals: the sign of r
// (none for zero or negative zero), at least one integer digit, "." and the
// decimals (no "." when n is 0). Rounds in two steps: |r| * 10^(n+1) is
// formed as a double and rounded to an integer, ties to even, whose last
// digit then rounds up (5 or more) or down. When the integer part and the
// decimals would show 17 or more significant digits, |r| is rounded once to
// 17 significant digits and the places after them are zeros.
// Returns the length of the item. A result above fixitemmax means the item
// is longer than any output line (or r is not finite) and nothing was
// written.
std::size_t editfix(double r, int n, char* out);

}  // namespace console
