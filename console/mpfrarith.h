// The extended arithmetic done in software with GNU MPFR, for machines whose
// long double is not the 80-bit extended format: a 64-bit significand,
// rounding to nearest with ties to even, and the exponent range of that
// format with its subnormal values, so that every operation gives the bits
// the hardware format gives. The faults are MPFR's flags.
//
// A value keeps its significand inside itself (MPFR's custom storage), so
// that no operation allocates. With 64-bit limbs the conversions from double
// and integer, the rounding to double of a value in the double's normal
// range, and +, -, * and / of nonzero finite values whose result is normal
// are done here, on the significands themselves, exactly and without the
// cost of MPFR's general code; the rest goes to MPFR.
#pragma once

#include <mpfr.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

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

  friend extended operator+(const extended& a, const extended& b) {
    extended r{uninitialised{}};
    if (!r.quicksum(a, b, false)) r.apply<mpfr_add>(a, b);
    return r;
  }
  friend extended operator-(const extended& a, const extended& b) {
    extended r{uninitialised{}};
    if (!r.quicksum(a, b, true)) r.apply<mpfr_sub>(a, b);
    return r;
  }
  friend extended operator*(const extended& a, const extended& b) {
    extended r{uninitialised{}};
    if (!r.quickproduct(a, b)) r.apply<mpfr_mul>(a, b);
    return r;
  }
  friend extended operator/(const extended& a, const extended& b) {
    extended r{uninitialised{}};
    if (!r.quickquotient(a, b)) r.apply<mpfr_div>(a, b);
    return r;
  }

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
  void apply(const extended& a, const extended& b) {
    if (!mpfr_nan_p(a.value_) && !mpfr_nan_p(b.value_)) {
      subnormalize(operation(value_, a.value_, b.value_, MPFR_RNDN));
    }
  }

  // With one limb, the operations on two nonzero finite operands whose
  // result lies well inside the normal range are done here on the
  // significands, exactly as MPFR does them: the exact result in a 128-bit
  // window, rounded to 64 bits to nearest with ties to even. Such a result
  // raises none of the faults that MPFR's flags stand for (it may be
  // inexact, which is no fault). Everything else, zeros, infinities, NaN,
  // operands too far apart, results near the ends of the range, goes to
  // MPFR. Each returns whether it set the result.
  //
  // A value is m * 2^(e - 64), m with its top bit set: the limb m, the
  // exponent e.
  static constexpr mpfr_exp_t quicklow = emin + precision + 1;  // normal, not near subnormal
  static constexpr mpfr_exp_t quickhigh = emax - 1;

  bool regular() const { return mpfr_regular_p(value_); }
  mpfr_exp_t exponent() const { return value_->_mpfr_exp; }
  std::uint64_t significand() const { return limbs_[0]; }
  bool negative() const { return value_->_mpfr_sign < 0; }

#ifdef __SIZEOF_INT128__
  __extension__ typedef unsigned __int128 wide;

  // Sets the result from a 128-bit window w with its top bit set, worth
  // w * 2^(e - 128), rounded to its top 64 bits; false where the rounded
  // exponent leaves the safe range.
  bool setrounded(bool minus, mpfr_exp_t e, wide w) {
    auto high = static_cast<std::uint64_t>(w >> 64);
    auto low = static_cast<std::uint64_t>(w);
    constexpr std::uint64_t half = std::uint64_t{1} << 63;
    high += (low > half || (low == half && (high & 1) != 0)) ? 1 : 0;
    if (high == 0) {  // all ones rounded up: the next power of 2
      high = half;
      e += 1;
    }
    if (e < quicklow || e > quickhigh) return false;
    set((minus ? -1 : 1) * MPFR_REGULAR_KIND, e, high);
    return true;
  }

  bool quickproduct(const extended& a, const extended& b) {
    if constexpr (!onelimb) return false;
    if (!a.regular() || !b.regular()) return false;
    wide p = wide{a.significand()} * b.significand();  // at least 2^126
    mpfr_exp_t e = a.exponent() + b.exponent();
    if ((p >> 127) == 0) {
      p <<= 1;
      e -= 1;
    }
    return setrounded(a.negative() != b.negative(), e, p);
  }

  // The sum, or the difference where subtract: the operand of the larger
  // magnitude at bits 126..63 of the window, the other shifted right by
  // the exponents' difference, which must leave its last bit in the window
  // for the sum or difference to be exact there.
  bool quicksum(const extended& a, const extended& b, bool subtract) {
    if constexpr (!onelimb) return false;
    if (!a.regular() || !b.regular()) return quickzerosum(a, b, subtract);
    const extended* big = &a;
    const extended* small = &b;
    bool bigminus = a.negative();
    bool smallminus = b.negative() != subtract;
    if (b.exponent() > a.exponent() ||
        (b.exponent() == a.exponent() && b.significand() > a.significand())) {
      big = &b;
      small = &a;
      std::swap(bigminus, smallminus);
    }
    mpfr_exp_t bigexponent = big->exponent();
    mpfr_exp_t shift = bigexponent - small->exponent();
    if (shift > 63) return false;
    wide x = wide{big->significand()} << 63;
    wide y = (wide{small->significand()} << 63) >> shift;
    wide w = bigminus == smallminus ? x + y : x - y;
    if (w == 0) {  // exact cancellation: +0 when rounding to nearest
      set(MPFR_ZERO_KIND, 0, 0);
      return true;
    }
    auto high = static_cast<std::uint64_t>(w >> 64);
    int zeros = high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<std::uint64_t>(w));
    return setrounded(bigminus, bigexponent + 1 - zeros, w << zeros);
  }

  // A zero and a nonzero value in the safe range: the value itself, or its
  // negation where it is subtracted.
  bool quickzerosum(const extended& a, const extended& b, bool subtract) {
    const extended* other;
    bool minus;
    if (mpfr_zero_p(a.value_) && b.regular()) {
      other = &b;
      minus = b.negative() != subtract;
    } else if (mpfr_zero_p(b.value_) && a.regular()) {
      other = &a;
      minus = a.negative();
    } else {
      return false;
    }
    if (other->exponent() < quicklow || other->exponent() > quickhigh) return false;
    set((minus ? -1 : 1) * MPFR_REGULAR_KIND, other->exponent(), other->significand());
    return true;
  }

  // The quotient of the significands to 64 or 65 bits, with the remainder
  // deciding the rounding.
  bool quickquotient(const extended& a, const extended& b) {
    if constexpr (!onelimb) return false;
    if (!a.regular() || !b.regular()) return false;
    std::uint64_t n = a.significand();
    std::uint64_t d = b.significand();
    // q = n * 2^64 / d; where n >= d, q = 2^64 + (n - d) * 2^64 / d, and
    // each division has a quotient of 64 bits.
    bool large = n >= d;
    std::uint64_t rest;
    std::uint64_t q = divide(large ? n - d : n, d, rest);
    mpfr_exp_t e = a.exponent() - b.exponent();
    std::uint64_t kept;
    bool up;
    if (large) {  // q has 65 bits: the last one is the first dropped
      kept = (std::uint64_t{1} << 63) | (q >> 1);
      bool halfway = (q & 1) != 0;
      up = halfway && (rest != 0 || (kept & 1) != 0);
      e += 1;
    } else {  // q has 64 bits, the remainder is what is dropped
      kept = static_cast<std::uint64_t>(q);
      wide twice = wide{rest} << 1;
      up = twice > d || (twice == d && (kept & 1) != 0);
    }
    kept += up ? 1 : 0;
    if (kept == 0) {
      kept = std::uint64_t{1} << 63;
      e += 1;
    }
    if (e < quicklow || e > quickhigh) return false;
    set((a.negative() != b.negative() ? -1 : 1) * MPFR_REGULAR_KIND, e, kept);
    return true;
  }
  // high * 2^64 / d and its remainder, for high < d.
  static std::uint64_t divide(std::uint64_t high, std::uint64_t d, std::uint64_t& rest) {
#ifdef __x86_64__
    std::uint64_t q;
    __asm__("divq %[d]" : "=a"(q), "=d"(rest) : [d] "rm"(d), "a"(std::uint64_t{0}), "d"(high));
    return q;
#else
    wide numerator = wide{high} << 64;
    rest = static_cast<std::uint64_t>(numerator % d);
    return static_cast<std::uint64_t>(numerator / d);
#endif
  }
#else  // no 128-bit integers: everything goes to MPFR
  bool quickproduct(const extended&, const extended&) { return false; }
  bool quicksum(const extended&, const extended&, bool) { return false; }
  bool quickquotient(const extended&, const extended&) { return false; }
#endif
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
