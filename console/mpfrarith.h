// The extended arithmetic done in software with GNU MPFR, for machines whose
// long double is not the 80-bit extended format: a 64-bit significand,
// rounding to nearest with ties to even, and the exponent range of that
// format with its subnormal values, so that every operation gives the bits
// the hardware format gives. The faults are MPFR's flags.
//
// A value keeps its significand inside itself (MPFR's custom storage), so
// that no operation allocates. With 64-bit limbs the conversions from double
// and integer and the rounding to double of a value in the double's normal
// range are done here, on the significand itself, exactly and without the
// cost of MPFR's general conversions; the rest goes to MPFR.
#pragma once

#include <mpfr.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "console/arithbase.h"

namespace console::mpfrarith {

// The extended format in MPFR's terms, where a value is m * 2^e with
// 1/2 <= m < 1: every finite value lies below 2^16384 and the smallest
// subnormal is 2^-16445.
inline constexpr mpfr_prec_t precision = 64;
inline constexpr mpfr_exp_t emax = 16384;
inline constexpr mpfr_exp_t emin = -16444;

// The significand is one 64-bit limb, which the conversions below read and
// write themselves; with other limbs they leave the work to MPFR.
inline constexpr bool onelimb = GMP_NUMB_BITS == 64 && precision == 64;

class extended {
 public:
  extended() : extended(0) {}
  // Both conversions are exact and implicit, as they are for the hardware
  // type, so that the formulas mix doubles and integers with extended values.
  extended(double x);
  extended(std::int32_t n);
  // A value that MPFR holds, rounded into the format; for the tests that
  // compare the backends with values of the whole range.
  explicit extended(mpfr_srcptr x);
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

  mpfr_srcptr value() const { return value_; }

 private:
  struct uninitialised {};
  // A NaN, its significand already pointing at its own storage.
  explicit extended(uninitialised) { set(MPFR_NAN_KIND, 0, 0); }
  void set(int kind, mpfr_exp_t exponent, std::uint64_t significand) {
    mpfr_custom_init_set(value_, kind, exponent, precision, limbs_);
    if constexpr (onelimb) limbs_[0] = significand;
  }
  void copy(const extended& other) {
    value_[0] = other.value_[0];
    mpfr_custom_move(value_, limbs_);
    for (int i = 0; i < limbcount; i++) limbs_[i] = other.limbs_[i];
  }
  // A NaN operand gives a NaN and no fault, as a quiet NaN does in
  // hardware; MPFR would raise its NaN flag, which stands for an invalid
  // operation.
  template <int (*operation)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t)>
  static extended apply(const extended& a, const extended& b) {
    extended r{uninitialised{}};
    if (!mpfr_nan_p(a.value_) && !mpfr_nan_p(b.value_)) {
      r.subnormalize(operation(r.value_, a.value_, b.value_, MPFR_RNDN));
    }
    return r;
  }
  // Rounds an exact result into the subnormal range, where it lies there.
  void subnormalize(int ternary) {
    if (mpfr_regular_p(value_) && mpfr_get_exp(value_) < emin + precision - 1) {
      mpfr_subnormalize(value_, ternary, MPFR_RNDN);
    }
  }
  void setslowly(double x);
  void setslowly(std::int32_t n);

  static constexpr int limbcount = (precision + GMP_NUMB_BITS - 1) / GMP_NUMB_BITS;
  mpfr_t value_;
  mp_limb_t limbs_[limbcount];
};

inline extended::extended(double x) : extended(uninitialised{}) {
  if constexpr (!onelimb) {
    setslowly(x);
    return;
  }
  std::uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  int sign = (bits >> 63) != 0 ? -1 : 1;
  auto biased = static_cast<int>((bits >> 52) & 0x7ff);
  std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased == 0) {
    if (fraction == 0) {
      set(sign * MPFR_ZERO_KIND, 0, 0);
    } else {  // subnormal: fraction * 2^-1074
      int shift = std::countl_zero(fraction);
      set(sign * MPFR_REGULAR_KIND, 64 - shift - 1074, fraction << shift);
    }
  } else if (biased != 0x7ff) {  // 1.fraction * 2^(biased - 1023)
    set(sign * MPFR_REGULAR_KIND, biased - 1022, (fraction | (std::uint64_t{1} << 52)) << 11);
  } else if (fraction == 0) {
    set(sign * MPFR_INF_KIND, 0, 0);
  }  // else a NaN, as made
}

inline extended::extended(std::int32_t n) : extended(uninitialised{}) {
  if constexpr (!onelimb) {
    setslowly(n);
    return;
  }
  if (n == 0) {
    set(MPFR_ZERO_KIND, 0, 0);
    return;
  }
  std::uint64_t magnitude =
      n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
  int shift = std::countl_zero(magnitude);
  set((n < 0 ? -1 : 1) * MPFR_REGULAR_KIND, 64 - shift, magnitude << shift);
}

// The value rounded to the nearest double by MPFR, with an overflow when a
// finite value becomes infinite.
double todoubleslowly(const extended& x);

// The value rounded to the nearest double when that is a normal double:
// the significand rounded to 53 bits, to nearest with ties to even.
inline bool tonormaldouble(const extended& x, double& d) {
  mpfr_srcptr v = x.value();
  if (!onelimb || !mpfr_regular_p(v)) return false;
  long biased = mpfr_get_exp(v) + 1022;
  std::uint64_t m = *static_cast<const mp_limb_t*>(mpfr_custom_get_significand(v));
  std::uint64_t kept = m >> 11;
  // Up when the 11 bits dropped are above half, or half and kept odd;
  // without a branch, which would go as the data go.
  kept += ((m & 0x7ff) + (kept & 1) + 0x3ff) >> 11;
  std::uint64_t carry = kept >> 53;  // all ones rounded up: the next power of 2
  kept >>= carry;
  biased += static_cast<long>(carry);
  if (biased < 1 || biased > 2046) return false;
  std::uint64_t bits = (static_cast<std::uint64_t>(mpfr_signbit(v)) << 63) |
                       (static_cast<std::uint64_t>(biased) << 52) |
                       (kept & ((std::uint64_t{1} << 52) - 1));
  std::memcpy(&d, &bits, sizeof d);
  return true;
}

// The value rounded to the nearest double, with an overflow when a finite
// value becomes infinite.
inline double todouble(const extended& x) {
  double d;
  return tonormaldouble(x, d) ? d : todoubleslowly(x);
}

// An intermediate result rounded to a double; an underflow gives 0.
inline double rounded(const extended& x) {
  double d;
  if (tonormaldouble(x, d)) return d;
  d = todoubleslowly(x);
  return (std::isless(d, DBL_MIN) && std::isgreater(d, -DBL_MIN)) ? 0.0 : d;
}

// Sets MPFR's exponent range to the extended format's and clears the flags.
void clearfaults();
unsigned faults();

}  // namespace console::mpfrarith
