// The extended arithmetic done in software with GNU MPFR, for machines whose
// long double is not the 80-bit extended format: a 64-bit significand,
// rounding to nearest with ties to even, and the exponent range of that
// format with its subnormal values, so that every operation gives the bits
// the hardware format gives. The faults are MPFR's flags.
//
// A value keeps its significand inside itself (MPFR's custom storage), so
// that no operation allocates. Each operation and each conversion is one
// call of MPFR's.
#pragma once

// intmax_t first, so that mpfr.h declares mpfr_set_sj_2exp, which
// setscaled needs where long has fewer than 64 bits.
#include <cstdint>
// clang-format off
#include <mpfr.h>
// clang-format on

#include <cmath>

#include "console/arithbase.h"

namespace console::mpfrarith {

// The extended format in MPFR's terms, where a value is m * 2^e with
// 1/2 <= m < 1: every finite value lies below 2^16384 and the smallest
// subnormal is 2^-16445.
inline constexpr mpfr_prec_t precision = 64;
inline constexpr mpfr_exp_t emax = 16384;
inline constexpr mpfr_exp_t emin = -16444;

class extended {
 public:
  extended() : extended(0) {}
  // Both conversions are exact and implicit, as they are for the hardware
  // type, so that the formulas mix doubles and integers with extended values.
  // Every double lies in the format's normal range. A finite nonzero
  // double is its 53-bit integer significand times a power of 2, which
  // setscaled sets exactly; mpfr_set_d would go through a temporary and a
  // rounding of its own, the largest cost of a formula.
  extended(double x) : extended(uninitialised{}) {
    if (x == 0) {
      mpfr_set_zero(value_, std::signbit(x) ? -1 : 1);
    } else if (std::isinf(x)) {
      mpfr_set_inf(value_, x < 0 ? -1 : 1);
    } else if (!std::isnan(x)) {
      int exponent = 0;
      // 1/2 <= |fraction| < 1, so fraction * 2^53 is a whole number.
      double fraction = std::frexp(x, &exponent);
      auto significand = static_cast<std::int64_t>(fraction * 0x1p53);
      setscaled(significand, exponent - 53);
    }
  }
  extended(std::int32_t n) : extended(uninitialised{}) { mpfr_set_si(value_, n, MPFR_RNDN); }
  extended(const extended& other) { copy(other); }
  extended& operator=(const extended& other) {
    copy(other);
    return *this;
  }
  ~extended() = default;

  friend extended operator+(const extended& a, const extended& b) { return apply<mpfr_add>(a, b); }
  friend extended operator-(const extended& a, const extended& b) { return apply<mpfr_sub>(a, b); }
  friend extended operator*(const extended& a, const extended& b) { return apply<mpfr_mul>(a, b); }
  friend extended operator/(const extended& a, const extended& b) { return apply<mpfr_div>(a, b); }

  // The value as MPFR holds it, for reading its bits and for setting it
  // from a value of the whole range. A value written through it must lie in
  // the format: precision 64, the exponent range, a subnormal on its grid.
  mpfr_srcptr value() const { return value_; }
  mpfr_ptr value() { return value_; }

 private:
  struct uninitialised {};
  // significand * 2^exponent, exact for a significand of 53 bits or fewer:
  // through mpfr_set_si_2exp where long holds it (64-bit Linux), else
  // through mpfr_set_sj_2exp (i686).
  void setscaled(std::int64_t significand, mpfr_exp_t exponent) {
    if constexpr (sizeof(long) >= sizeof significand) {
      mpfr_set_si_2exp(value_, static_cast<long>(significand), exponent, MPFR_RNDN);
    } else {
      mpfr_set_sj_2exp(value_, significand, exponent, MPFR_RNDN);
    }
  }
  // A NaN, its significand already pointing at its own storage.
  explicit extended(uninitialised) {
    mpfr_custom_init_set(value_, MPFR_NAN_KIND, 0, precision, limbs_);
  }
  // The limbs, then kind, sign and exponent made anew on this value's own
  // limbs: a copy of MPFR's struct would point at the other value's.
  void copy(const extended& other) {
    for (int i = 0; i < limbcount; i++) limbs_[i] = other.limbs_[i];
    auto kind = mpfr_custom_get_kind(other.value_);
    mpfr_exp_t exponent = mpfr_regular_p(other.value_) ? mpfr_custom_get_exp(other.value_) : 0;
    mpfr_custom_init_set(value_, kind, exponent, precision, limbs_);
  }
  // The result rounded to 64 bits, then, where it lies in the subnormal
  // range, to the fewer bits that the format keeps there. A NaN operand
  // gives a NaN and no fault, as a quiet NaN does in hardware; MPFR would
  // raise its NaN flag, which stands for an invalid operation.
  template <int (*operation)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t)>
  static extended apply(const extended& a, const extended& b) {
    extended r{uninitialised{}};
    if (!mpfr_nan_p(a.value_) && !mpfr_nan_p(b.value_)) {
      int ternary = operation(r.value_, a.value_, b.value_, MPFR_RNDN);
      if (mpfr_regular_p(r.value_) && mpfr_get_exp(r.value_) < emin + precision - 1) {
        mpfr_subnormalize(r.value_, ternary, MPFR_RNDN);
      }
    }
    return r;
  }

  static constexpr int limbcount = (precision + GMP_NUMB_BITS - 1) / GMP_NUMB_BITS;
  mpfr_t value_;
  mp_limb_t limbs_[limbcount] = {};
};

// Negation and comparisons, MPFR's own and exact, with the hardware's
// answers for a NaN (every comparison false but !=) and for the sign of a
// negated 0.

inline extended operator-(const extended& x) {
  extended r = x;
  mpfr_neg(r.value(), r.value(), MPFR_RNDN);
  return r;
}
inline bool operator<(const extended& a, const extended& b) {
  return mpfr_less_p(a.value(), b.value()) != 0;
}
inline bool operator>(const extended& a, const extended& b) {
  return mpfr_greater_p(a.value(), b.value()) != 0;
}
inline bool operator<=(const extended& a, const extended& b) {
  return mpfr_lessequal_p(a.value(), b.value()) != 0;
}
inline bool operator>=(const extended& a, const extended& b) {
  return mpfr_greaterequal_p(a.value(), b.value()) != 0;
}
inline bool operator==(const extended& a, const extended& b) {
  return mpfr_equal_p(a.value(), b.value()) != 0;
}
inline bool operator!=(const extended& a, const extended& b) { return !(a == b); }

// The value rounded to the nearest double, with an overflow when a finite
// value becomes infinite.
inline double todouble(const extended& x) {
  double d = mpfr_get_d(x.value(), MPFR_RNDN);
  if (std::isinf(d) && !mpfr_inf_p(x.value())) mpfr_set_overflow();
  return d;
}

// Sets MPFR's exponent range to the extended format's and clears the flags.
void clearfaults();
unsigned faults();

}  // namespace console::mpfrarith
