// Extended values made from, and read back as, exact rationals, with the
// program's own operations only (products with powers of 2 and differences
// of doubles, each exact where it is used), for the tests of the extended
// arithmetic on either backend.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "console/realarith.h"
#include "testsupport/exactmodel.h"

namespace testsupport {

using console::extended;
using exactmodel::rational;

inline rational exactpowerof2(int k) {
  rational r = 1;
  if (k >= 0) {
    mpq_mul_2exp(r.get_mpq_t(), r.get_mpq_t(), static_cast<mp_bitcnt_t>(k));
  } else {
    mpq_div_2exp(r.get_mpq_t(), r.get_mpq_t(), static_cast<mp_bitcnt_t>(-k));
  }
  return r;
}

// x * 2^k, as products with doubles: exact while each step stays in the
// format's range.
inline extended scaled(extended x, int k) {
  for (; k > 1000; k -= 1000) x = x * std::ldexp(1.0, 1000);
  for (; k < -1000; k += 1000) x = x * std::ldexp(1.0, -1000);
  return x * std::ldexp(1.0, k);
}

inline extended powerof2(int k) { return scaled(1, k); }

// A value of the format, exactly: the 64-bit significand m as two doubles
// of 53 and 11 bits, scaled by 2^k. Its exact value in exact.
inline extended make(std::uint64_t m, int k, bool negative, rational& exact) {
  extended high = static_cast<double>(m & ~std::uint64_t{0x7ff});
  extended low = static_cast<double>(m & 0x7ff);
  extended x = scaled(high + low, k);
  exact = rational(mpz_class(std::to_string(m))) * exactpowerof2(k);
  if (negative) {
    x = 0 - x;
    exact = -exact;
  }
  return x;
}

// The exact value of a finite x, read as two doubles after scaling by
// 2^scale, which must bring x into the normal range of doubles.
inline rational exactvalue(const extended& x, int scale) {
  extended s = scaled(x, scale);
  double high = console::rounded(s);
  double low = console::rounded(s - high);  // exact: the bits below the 53 of high
  if (!std::isfinite(high) || !std::isfinite(low)) {
    ADD_FAILURE() << "not a finite value: " << high;
    return -1;
  }
  return (exactmodel::exact(high) + exactmodel::exact(low)) / exactpowerof2(scale);
}

// The exact value of a finite x of any magnitude: the scale found by
// steps of 2^1000 up or down until x lies well inside the doubles' range
// (a subnormal has at most 2^-16445 below it; 17 steps up bring any nonzero
// value above 2^-900).
inline rational exactvalue(const extended& x) {
  auto magnitude = [&x](int scale) { return std::fabs(console::rounded(scaled(x, scale))); };
  int scale = 0;
  while (magnitude(scale) > 0x1p900 && scale > -17000) scale -= 1000;
  while (magnitude(scale) < 0x1p-900 && scale < 17000) scale += 1000;
  return exactvalue(x, scale);
}

}  // namespace testsupport
