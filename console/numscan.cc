#include "console/numscan.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>

#include "console/arithbase.h"
#include "console/decimal.h"
#include "console/runerror.h"

namespace console {

namespace {

// The value of a decimal digit, or a number above 9 for any other character.
unsigned digitvalue(char c) { return static_cast<unsigned char>(c) - unsigned{'0'}; }

bool isdigit(char c) { return digitvalue(c) <= 9; }

std::size_t skipblanks(std::string_view s, std::size_t i) {
  while (i < s.size() && s[i] == ' ') ++i;
  return i;
}

// The start of an item: blanks, an optional sign, blanks.
struct signedstart {
  std::size_t at;  // the index after them
  bool negative;   // the sign was "-"
};

signedstart skipsign(std::string_view s, std::size_t from) {
  std::size_t i = skipblanks(s, from);
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) return {skipblanks(s, i + 1), s[i] == '-'};
  return {i, false};
}

// The significant digits of a decimal number as they are read.
struct mantissa {
  std::uint64_t digits = 0;  // the first 17 significant digits
  int count = 0;             // significant digits seen so far, up to 18
  bool roundup = false;      // the 18th significant digit is 5 or more
  std::int64_t shift = 0;    // power of ten to apply to digits
  bool any = false;          // at least one digit was read

  // Reads the run of digits that starts at s[i], the integer part or the
  // decimals of the number, and returns the index after it.
  std::size_t read(std::string_view s, std::size_t i, bool fraction) {
    std::size_t first = i;
    // A leading zero is not significant; in the decimals it moves the point.
    if (count == 0) {
      while (i < s.size() && s[i] == '0') ++i;
      if (fraction) shift -= static_cast<std::int64_t>(i - first);
    }
    // The significant digits up to the 17th are kept.
    std::size_t kept = i;
    std::size_t room = count < 17 ? static_cast<std::size_t>(17 - count) : 0;
    std::size_t stop = s.size() - i < room ? s.size() : i + room;
    for (unsigned d; i < stop && (d = digitvalue(s[i])) <= 9; ++i) digits = digits * 10 + d;
    count += static_cast<int>(i - kept);
    if (fraction) shift -= static_cast<std::int64_t>(i - kept);
    // After them, the 18th rounds the 17 on, and every digit of the integer
    // part moves the point.
    std::size_t beyond = i;
    while (i < s.size() && isdigit(s[i])) ++i;
    if (i > beyond) {
      if (count == 17) roundup = s[beyond] >= '5';
      if (count < 18) count = 18;
      if (!fraction) shift += static_cast<std::int64_t>(i - beyond);
    }
    if (i > first) any = true;
    return i;
  }
};

// digits * 10^exponent, correctly rounded; flags a value beyond the range.
scanned<double> convert(std::uint64_t digits, std::int64_t exponent) {
  if (digits == 0) return {0, 0.0, 0};
  if (digits < (std::uint64_t{1} << 53) && exponent >= -maxexactpower &&
      exponent <= maxexactpower) {
    // Both operands are exact, so one operation rounds correctly, and the
    // result lies well inside the range of normal doubles.
    auto d = static_cast<double>(static_cast<std::int64_t>(digits));
    auto k = static_cast<int>(exponent);
    return {0, k >= 0 ? d * poweroften(k) : d / poweroften(-k), 0};
  }
  int length = 1;
  for (std::uint64_t d = digits; d >= 10; d /= 10) ++length;
  std::int64_t magnitude = exponent + length - 1;  // 10^magnitude <= value
  if (magnitude > DBL_MAX_10_EXP) return {err::outofrange, 0.0, 0};
  if (magnitude < DBL_MIN_10_EXP - 20) return {0, 0.0, 0};
  char text[48];
  char* mark = std::to_chars(text, text + 24, digits).ptr;  // 18 digits at most
  mark[0] = 'e';
  *std::to_chars(mark + 1, text + sizeof text - 1, exponent).ptr = '\0';
  // Correctly rounded, beyond the range infinite, below it 0 or subnormal.
  double value = readdecimal(text);
  if (std::isinf(value)) return {err::outofrange, 0.0, 0};
  return {0, flushtozero(value), 0};
}

}  // namespace

scanned<std::int32_t> scanint(std::string_view s, std::size_t from) {
  auto [i, negative] = skipsign(s, from);
  if (i >= s.size() || !isdigit(s[i])) return {err::nonnumeric, 0, i};
  constexpr std::uint64_t limit = std::uint64_t{1} << 31;
  std::uint64_t v = 0;
  for (unsigned d; i < s.size() && (d = digitvalue(s[i])) <= 9; ++i) {
    v = v * 10 + d;
    if (v > limit) v = limit + 1;  // stays out of range without overflowing
  }
  if (v > (negative ? limit : limit - 1)) return {err::outofrange, 0, i};
  auto value = static_cast<std::int64_t>(v);
  return {0, static_cast<std::int32_t>(negative ? -value : value), i};
}

scanned<double> scanreal(std::string_view s, std::size_t from) {
  auto [i, negative] = skipsign(s, from);
  mantissa m;
  i = m.read(s, i, false);
  if (i < s.size() && s[i] == '.') {
    if (i + 1 >= s.size() || !isdigit(s[i + 1])) return {err::nonnumeric, 0.0, i};
    i = m.read(s, i + 1, true);
  }
  std::int64_t exponent = 0;
  if (i < s.size() && s[i] == '&') {
    auto e = scanint(s, i + 1);
    if (e.error != 0) return {e.error, 0.0, e.end};
    exponent = e.value;
    i = e.end;
    if (!m.any) m = {1, 1, false, 0, true};
  } else if (!m.any) {
    return {err::nonnumeric, 0.0, i};
  }
  std::uint64_t digits = m.digits + (m.roundup ? 1 : 0);
  auto result = convert(digits, m.shift + exponent);
  result.end = i;
  if (negative && result.value != 0.0) result.value = -result.value;
  return result;
}

}  // namespace console
