// Scanning of the numeric items typed by the user or read from data files.
// Both scanners start at the first character of the item and report where
// the item ends; they never look past the end of the text given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/decimal.h"

namespace console {

template <class T>
struct scanned {
  int error;  // 0, or the error number: 88 no number, 89 out of range
  T value;
  std::size_t end;  // the index just after the item
};

// Blanks, an optional sign "+" or "-", blanks, then decimal digits; the
// value must lie in the 32-bit range.
scanned<std::int32_t> scanint(std::string_view s, std::size_t from);

// Blanks, an optional sign, blanks, then digits with an optional "." and at
// least one digit after it (or "." and digits), then optionally "&" and an
// integer item as the exponent; "&" with no digits in front stands for 1.
// At most 17 significant digits are used, rounded on the next digit, and the
// value is then converted correctly rounded. Beyond the double range is error
// 89; below the smallest normal double the value is 0.
scanned<double> scanreal(std::string_view s, std::size_t from);

// The usual item, read in line: nothing but digits, few enough that the
// value is exact, starting at s[i] of the n characters at s. At most 9
// digits for an integer, below 10^9 and so in range; at most 15 digits for
// a real, below 10^15 and so exact in a double, with at most 15 decimals,
// whose power of ten is exact too, so that one division rounds correctly.
// True, with the value and i moved past the item, for such an item; false,
// with nothing changed, for anything else (a blank or a sign in front, more
// digits, a decimal mark that no digit follows, a second mark, an
// exponent), which the scanners above read to the same values.
namespace quickscan {

inline constexpr std::size_t intdigits = 9;
inline constexpr std::size_t realdigits = 15;

inline unsigned digitvalue(char c) { return static_cast<unsigned char>(c) - unsigned{'0'}; }

// v with the digits from s[i] on appended; i moves past them.
inline std::uint64_t digits(const char* s, std::size_t n, std::size_t& i, std::uint64_t v = 0) {
  for (unsigned d; i < n && (d = digitvalue(s[i])) <= 9; ++i) v = v * 10 + d;
  return v;
}

inline bool integer(const char* s, std::size_t n, std::size_t& i, std::int32_t& value) {
  if (i >= n || digitvalue(s[i]) > 9) return false;
  std::size_t end = i;
  std::uint64_t v = digits(s, n, end);
  if (end - i > intdigits) return false;
  value = static_cast<std::int32_t>(v);
  i = end;
  return true;
}

inline bool real(const char* s, std::size_t n, std::size_t& i, double& value) {
  if (i >= n || digitvalue(s[i]) > 9) return false;
  std::size_t end = i;
  std::uint64_t v = digits(s, n, end);
  std::size_t decimals = 0;
  if (end + 1 < n && s[end] == '.' && digitvalue(s[end + 1]) <= 9) {
    std::size_t first = ++end;
    v = digits(s, n, end, v);
    decimals = end - first;
  }
  if (end < n && (s[end] == '.' || s[end] == '&')) return false;
  if (end - i - (decimals > 0 ? 1 : 0) > realdigits) return false;
  value = static_cast<double>(static_cast<std::int64_t>(v)) / poweroften(static_cast<int>(decimals));
  i = end;
  return true;
}

}  // namespace quickscan

}  // namespace console
