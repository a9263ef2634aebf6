#include "console/roundonce.h"

#include <bit>
#include <charconv>
#include <cstdint>

#include "console/decimal.h"

namespace console {

namespace {

// A 128-bit unsigned value in two halves: the integers that a double's
// significand times 10^6 needs.
struct wide {
  std::uint64_t hi;
  std::uint64_t lo;
};

// a * b, exactly.
wide multiply(std::uint64_t a, std::uint32_t b) {
  std::uint64_t low = (a & 0xffffffffu) * b;
  std::uint64_t high = (a >> 32) * b;
  std::uint64_t lo = low + (high << 32);
  return {(high >> 32) + (lo < low ? 1u : 0u), lo};
}

// v / 2^shift rounded to the nearest whole number, halves up, for
// 1 <= shift and v < 2^96; false when that does not fit 64 bits.
bool halfupshift(wide v, int shift, std::uint64_t& out) {
  if (shift > 97) {  // v is below half of 2^shift
    out = 0;
    return true;
  }
  wide half = shift > 64 ? wide{std::uint64_t{1} << (shift - 65), 0}
                         : wide{0, std::uint64_t{1} << (shift - 1)};
  std::uint64_t lo = v.lo + half.lo;
  std::uint64_t hi = v.hi + half.hi + (lo < v.lo ? 1u : 0u);
  if (shift >= 64) {
    out = hi >> (shift - 64);
    return true;
  }
  if ((hi >> shift) != 0) return false;
  out = (lo >> shift) | (hi << (64 - shift));
  return true;
}

// The double nearest to q / 10^decimals.
double scaleddown(std::uint64_t q, int decimals) {
  if (q <= (std::uint64_t{1} << 53)) return static_cast<double>(q) / poweroften(decimals);
  // q is not exact as a double: the decimal text of the quotient is read
  // back, correctly rounded once.
  char text[32];
  char* end = std::to_chars(text, text + 24, q).ptr;
  *end++ = 'e';
  *end++ = '-';
  *end++ = static_cast<char>('0' + decimals);
  *end = '\0';
  return readdecimal(text);
}

}  // namespace

double roundedonce(double x, int decimals, int scale) {
  constexpr std::uint32_t powersoffive[] = {1, 5, 25, 125, 625, 3125, 15625, 78125, 390625};
  auto bits = std::bit_cast<std::uint64_t>(x);
  bool negative = (bits >> 63) != 0;
  int biased = static_cast<int>((bits >> 52) & 0x7ff);
  std::uint64_t significand = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased != 0) significand |= std::uint64_t{1} << 52;
  if (significand == 0) return 0.0;
  // x = significand * 2^exponent, and
  // x * 10^places = significand * 5^places * 2^(exponent + places).
  int exponent = (biased != 0 ? biased : 1) - 1075;
  int places = scale + decimals;
  int shift = -(exponent + places);
  std::uint64_t q = 0;
  if (shift <= 0 || !halfupshift(multiply(significand, powersoffive[places]), shift, q))
    return x * poweroften(scale);
  if (q == 0) return 0.0;
  double magnitude = scaleddown(q, decimals);
  return negative ? -magnitude : magnitude;
}

}  // namespace console
