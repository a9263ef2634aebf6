// The extended arithmetic done in software with GNU MPFR, for machines whose
// long double is not the 80-bit extended format: a 64-bit significand,
// rounding to nearest with ties to even, and the exponent range of that
// format with its subnormal values, so that every operation gives the bits
// the hardware format gives. The faults are MPFR's flags.
//
// A value keeps its significand inside itself (MPFR's custom storage), so
// that no operation allocates.
#pragma once

#include <mpfr.h>

#include <cstdint>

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

  friend extended operator+(const extended& a, const extended& b);
  friend extended operator-(const extended& a, const extended& b);
  friend extended operator*(const extended& a, const extended& b);
  friend extended operator/(const extended& a, const extended& b);

  mpfr_srcptr value() const { return value_; }

 private:
  struct uninitialised {};
  // A NaN, its significand already pointing at its own storage.
  explicit extended(uninitialised) {
    mpfr_custom_init_set(value_, MPFR_NAN_KIND, 0, precision, limbs_);
  }
  void copy(const extended& other) {
    value_[0] = other.value_[0];
    mpfr_custom_move(value_, limbs_);
    for (int i = 0; i < limbcount; i++) limbs_[i] = other.limbs_[i];
  }
  template <int (*operation)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t)>
  static extended apply(const extended& a, const extended& b);

  static constexpr int limbcount = (precision + GMP_NUMB_BITS - 1) / GMP_NUMB_BITS;
  mpfr_t value_;
  mp_limb_t limbs_[limbcount];
};

// The value rounded to the nearest double, with an overflow when a finite
// value becomes infinite.
double todouble(const extended& x);

// An intermediate result rounded to a double; an underflow gives 0.
double rounded(const extended& x);

// Sets MPFR's exponent range to the extended format's and clears the flags.
void clearfaults();
unsigned faults();

}  // namespace console::mpfrarith
