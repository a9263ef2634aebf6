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

bool isdigit(char c) { return c >= '0' && c <= '9'; }

std::size_t skipblanks(std::string_view s, std::size_t i) {
  while (i < s.size() && s[i] == ' ') ++i;
  return i;
}

// The significant digits of a decimal number as they are read.
struct mantissa {
  std::uint64_t digits = 0;  // the first 17 significant digits
  int count = 0;             // significant digits seen so far, up to 18
  bool roundup = false;      // the 18th significant digit is 5 or more
  std::int64_t shift = 0;    // power of ten to apply to digits
  bool any = false;          // at least one digit was read

  void add(char c, bool fraction) {
    any = true;
    int d = c - '0';
    if (count == 0 && d == 0) {  // a leading zero is not significant
      if (fraction) --shift;
      return;
    }
    if (count < 17) {
      digits = digits * 10 + static_cast<std::uint64_t>(d);
      if (fraction) --shift;
    } else {
      if (count == 17) roundup = d >= 5;
      if (!fraction) ++shift;
    }
    if (count < 18) ++count;
  }
};

// digits * 10^exponent, correctly rounded; flags a value beyond the range.
scanned<double> convert(std::uint64_t digits, std::int64_t exponent) {
  if (digits == 0) return {0, 0.0, 0};
  if (digits < (std::uint64_t{1} << 53) && exponent >= -maxexactpower &&
      exponent <= maxexactpower) {
    // Both operands are exact, so one operation rounds correctly, and the
    // result lies well inside the range of normal doubles.
    auto d = static_cast<double>(digits);
    auto k = static_cast<int>(exponent);
    return {0, k >= 0 ? d * poweroften(k) : d / poweroften(-k), 0};
  }
  int length = 1;
  for (std::uint64_t d = digits; d >= 10; d /= 10) ++length;
  std::int64_t magnitude = exponent + length - 1;  // 10^magnitude <= value
  if (magnitude > DBL_MAX_10_EXP) return {err::outofrange, 0.0, 0};
  if (magnitude < DBL_MIN_10_EXP - 20) return {0, 0.0, 0};
  double value;
  char text[48];
  char* mark = std::to_chars(text, text + 24, digits).ptr;  // 18 digits at most
  mark[0] = 'e';
  char* end = std::to_chars(mark + 1, text + sizeof text, exponent).ptr;
  auto result = std::from_chars(text, end, value);
  if (result.ec == std::errc::result_out_of_range) {
    return magnitude > 0 ? scanned<double>{err::outofrange, 0.0, 0} : scanned<double>{0, 0.0, 0};
  }
  if (std::isinf(value)) return {err::outofrange, 0.0, 0};
  return {0, flushtozero(value), 0};
}

}  // namespace

scanned<std::int32_t> scanint(std::string_view s, std::size_t from) {
  std::size_t i = skipblanks(s, from);
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    negative = s[i] == '-';
    i = skipblanks(s, i + 1);
  }
  if (i >= s.size() || !isdigit(s[i])) return {err::nonnumeric, 0, i};
  constexpr std::uint64_t limit = std::uint64_t{1} << 31;
  std::uint64_t v = 0;
  for (; i < s.size() && isdigit(s[i]); ++i) {
    v = v * 10 + static_cast<std::uint64_t>(s[i] - '0');
    if (v > limit) v = limit + 1;  // stays out of range without overflowing
  }
  if (v > (negative ? limit : limit - 1)) return {err::outofrange, 0, i};
  auto value = static_cast<std::int64_t>(v);
  return {0, static_cast<std::int32_t>(negative ? -value : value), i};
}

scanned<double> scanreal(std::string_view s, std::size_t from) {
  std::size_t i = skipblanks(s, from);
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    negative = s[i] == '-';
    i = skipblanks(s, i + 1);
  }
  mantissa m;
  for (; i < s.size() && isdigit(s[i]); ++i) m.add(s[i], false);
  if (i < s.size() && s[i] == '.') {
    if (i + 1 >= s.size() || !isdigit(s[i + 1])) return {err::nonnumeric, 0.0, i};
    for (++i; i < s.size() && isdigit(s[i]); ++i) m.add(s[i], true);
  }
  std::int64_t exponent = 0;
  if (i < s.size() && s[i] == '&') {
    auto e = scanint(s, i + 1);
    if (e.error != 0) return {e.error, 0.0, e.end};
    exponent = e.value;
    i = e.end;
    if (!m.any) m.add('1', false);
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
