// Scanning of the numeric items typed by the user or read from data files.
// Both scanners start at the first character of the item and report where
// the item ends; they never look past the end of the text given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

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

}  // namespace console
