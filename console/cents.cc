#include "console/cents.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "console/domainerrors.h"
#include "console/runerror.h"

namespace console::cents {

namespace {

[[noreturn]] void beyond() { throw runerror(err::scheduleamount); }

// An unsigned 128-bit number as two halves, enough for the product of a
// count of cents and a significand of 53 bits; written out so that every
// build, 32-bit ones among them, does the same exact arithmetic.
struct wide {
  std::uint64_t high;
  std::uint64_t low;
};

wide multiply(std::uint64_t a, std::uint64_t b) {
  std::uint64_t alow = a & 0xffffffffu, ahigh = a >> 32;
  std::uint64_t blow = b & 0xffffffffu, bhigh = b >> 32;
  std::uint64_t lowlow = alow * blow;
  std::uint64_t middle1 = ahigh * blow + (lowlow >> 32);
  std::uint64_t middle2 = alow * bhigh + (middle1 & 0xffffffffu);
  std::uint64_t low = (middle2 << 32) | (lowlow & 0xffffffffu);
  std::uint64_t high = ahigh * bhigh + (middle1 >> 32) + (middle2 >> 32);
  return {high, low};
}

// n/d and its remainder, d below 2^32: natively where the compiler has a
// 128-bit type, else by long division in 32-bit digits; the same exact
// result either way.
wide divide(wide n, std::uint64_t d, std::uint64_t& remainder) {
#if defined(__SIZEOF_INT128__)
  __extension__ using u128 = unsigned __int128;
  u128 whole = (static_cast<u128>(n.high) << 64) | n.low;
  u128 quotient = whole / d;
  remainder = static_cast<std::uint64_t>(whole - quotient * d);
  return {static_cast<std::uint64_t>(quotient >> 64), static_cast<std::uint64_t>(quotient)};
#else
  std::uint64_t digits[4] = {n.high >> 32, n.high & 0xffffffffu, n.low >> 32,
                             n.low & 0xffffffffu};
  std::uint64_t rest = 0;
  for (std::uint64_t& digit : digits) {
    std::uint64_t current = (rest << 32) | digit;
    digit = current / d;
    rest = current % d;
  }
  remainder = rest;
  return {(digits[0] << 32) | digits[1], (digits[2] << 32) | digits[3]};
#endif
}

// n shifted right by s bits (s from 1 to 127), and the bit just below.
wide shiftright(wide n, int s, bool& halfbit) {
  halfbit = s - 1 >= 64 ? (n.high >> (s - 1 - 64)) & 1 : (n.low >> (s - 1)) & 1;
  if (s >= 64) return {0, s == 64 ? n.high : n.high >> (s - 64)};
  return {n.high >> s, (n.low >> s) | (n.high << (64 - s))};
}

void addone(wide& n) {
  n.low += 1;
  if (n.low == 0) n.high += 1;
}

std::int64_t checked(wide magnitude, bool negative) {
  if (magnitude.high != 0 || magnitude.low >= static_cast<std::uint64_t>(limit)) beyond();
  auto value = static_cast<std::int64_t>(magnitude.low);
  return negative ? -value : value;
}

}  // namespace

std::int64_t roundedproduct(std::int64_t b, double x, std::int32_t m) {
  if (!std::isfinite(x)) beyond();
  if (b == 0 || x == 0) return 0;
  // x = significand * 2^exponent, the significand a whole number below
  // 2^53, read from the bits of the double.
  auto bits = std::bit_cast<std::uint64_t>(x);
  auto biased = static_cast<int>((bits >> 52) & 0x7ff);
  std::uint64_t significand = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased != 0) significand |= std::uint64_t{1} << 52;
  int exponent = (biased != 0 ? biased : 1) - 1075;
  bool negative = (b < 0) != (x < 0);
  std::uint64_t magnitude = b < 0 ? 0 - static_cast<std::uint64_t>(b) : static_cast<std::uint64_t>(b);
  wide product = multiply(magnitude, significand);
  std::uint64_t remainder = 0;
  if (exponent >= 0) {
    // |b*x/m| = product * 2^exponent / m: the whole product first.
    for (int k = 0; k < exponent; ++k) {
      if (product.high >> 63) beyond();
      product = {(product.high << 1) | (product.low >> 63), product.low << 1};
    }
    wide quotient = divide(product, static_cast<std::uint64_t>(m), remainder);
    // Halves away from zero: up where the remainder is half of m or more.
    if (2 * remainder >= static_cast<std::uint64_t>(m)) addone(quotient);
    return checked(quotient, negative);
  }
  // |b*x/m| = (quotient + remainder/m) * 2^exponent, remainder/m below 1.
  wide quotient = divide(product, static_cast<std::uint64_t>(m), remainder);
  int shift = -exponent;
  if (shift >= 128) return 0;  // below 2^-74 in magnitude: well below a half
  // The fraction is (quotient mod 2^shift + remainder/m) / 2^shift: it is a
  // half or more exactly where the bit below the units is set, the
  // remainder adding less than a unit to a whole number of that scale.
  bool halfbit = false;
  wide whole = shiftright(quotient, shift, halfbit);
  if (halfbit) addone(whole);
  return checked(whole, negative);
}

[[noreturn]] void beyondlimit() { beyond(); }

std::size_t edit(std::int64_t cents, char* into) {
  // The digits from the right, two at a time, into a buffer that ends
  // where the text does; the decimals first, then the point.
  static constexpr char pairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  std::uint64_t magnitude =
      cents < 0 ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
  char digits[textmax];
  char* at = digits + textmax;
  auto pair = [&](std::uint64_t two) {
    at -= 2;
    std::memcpy(at, pairs + 2 * two, 2);
  };
  pair(magnitude % 100);
  *--at = '.';
  std::uint64_t units = magnitude / 100;
  while (units >= 100) {
    pair(units % 100);
    units /= 100;
  }
  if (units >= 10) pair(units);
  else *--at = static_cast<char>('0' + units);
  if (cents < 0) *--at = '-';
  auto length = static_cast<std::size_t>(digits + textmax - at);
  std::memcpy(into, at, length);
  return length;
}

}  // namespace console::cents
