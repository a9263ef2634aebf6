#include "console/elementary.h"

// intmax_t first, so that mpfr.h declares every function.
#include <cstdint>
// clang-format off
#include <mpfr.h>
// clang-format on

#if !QUANTELO_ARITHMETIC_MPFR
#include <cfenv>
#endif

namespace console::elementary {

namespace {

// The extended format in MPFR's terms (a value is m * 2^e, 1/2 <= m < 1):
// the largest finite value lies below 2^16384, the smallest subnormal is
// 2^-16445.
constexpr mpfr_prec_t precision = 64;
constexpr mpfr_exp_t emin = -16444;
constexpr mpfr_exp_t emax = 16384;

// For the time of one function: MPFR's exponent range set to the format's
// and its flags cleared; then the caller's range and flags given back.
// The mpfr backend keeps the faults of the computation so far in the same
// flags, and other code of the process (the tests' models) works in ranges
// of its own.
class mpfrstate {
 public:
  mpfrstate() : emin_(mpfr_get_emin()), emax_(mpfr_get_emax()), flags_(mpfr_flags_save()) {
    mpfr_set_emin(emin);
    mpfr_set_emax(emax);
    mpfr_clear_flags();
  }
  mpfrstate(const mpfrstate&) = delete;
  mpfrstate& operator=(const mpfrstate&) = delete;
  ~mpfrstate() {
    mpfr_set_emin(emin_);
    mpfr_set_emax(emax_);
    mpfr_flags_restore(flags_, MPFR_FLAGS_ALL);
  }
  // The faults that MPFR's flags show since the range was set.
  static unsigned faults() {
    return (mpfr_overflow_p() ? fault::overflow : 0) |
           (mpfr_divby0_p() ? fault::divisionbyzero : 0) |
           (mpfr_nanflag_p() ? fault::invalid : 0);
  }

 private:
  mpfr_exp_t emin_, emax_;
  mpfr_flags_t flags_;
};

#if QUANTELO_ARITHMETIC_MPFR

// The values are MPFR's already, in the format.
class operand {
 public:
  explicit operand(const extended& x) : x_(x) {}
  mpfr_srcptr get() const { return x_.value(); }

 private:
  const extended& x_;
};

class result {
 public:
  mpfr_ptr get() { return value_.value(); }
  extended take() const { return value_; }

 private:
  extended value_;
};

// No hardware flags take part.
class callerflags {};

void raise(unsigned faults) {
  if (faults & fault::overflow) mpfr_set_overflow();
  if (faults & fault::divisionbyzero) mpfr_set_divby0();
  if (faults & fault::invalid) mpfr_set_nanflag();
}

#else

// A number of 64 bits in MPFR's form, its significand held in itself.
class number {
 public:
  number() { mpfr_custom_init_set(value_, MPFR_NAN_KIND, 0, precision, limbs_); }
  number(const number&) = delete;
  number& operator=(const number&) = delete;
  mpfr_ptr get() { return value_; }
  mpfr_srcptr get() const { return value_; }

 private:
  static constexpr int limbcount = (precision + GMP_NUMB_BITS - 1) / GMP_NUMB_BITS;
  mp_limb_t limbs_[limbcount] = {};
  mpfr_t value_;
};

// A long double of the x87 format has a 64-bit significand: both
// conversions are exact.
class operand {
 public:
  explicit operand(extended x) { mpfr_set_ld(value_.get(), x, MPFR_RNDN); }
  mpfr_srcptr get() const { return value_.get(); }

 private:
  number value_;
};

class result {
 public:
  mpfr_ptr get() { return value_.get(); }
  extended take() const { return mpfr_get_ld(value_.get(), MPFR_RNDN); }

 private:
  number value_;
};

// The hardware's exception flags of the caller, kept aside while MPFR
// works: its conversions and its own estimates in doubles raise flags
// (an overflow converting a huge value, an invalid operation on a NaN)
// that are no faults of the function's.
class callerflags {
 public:
  callerflags() { std::fegetexceptflag(&flags_, FE_ALL_EXCEPT); }
  callerflags(const callerflags&) = delete;
  callerflags& operator=(const callerflags&) = delete;
  ~callerflags() { std::fesetexceptflag(&flags_, FE_ALL_EXCEPT); }

 private:
  std::fexcept_t flags_;
};

// The hardware's flags, which fpwatch reads, raised as an operation that
// faults would raise them.
void raise(unsigned faults) {
  int flags = ((faults & fault::overflow) ? FE_OVERFLOW : 0) |
              ((faults & fault::divisionbyzero) ? FE_DIVBYZERO : 0) |
              ((faults & fault::invalid) ? FE_INVALID : 0);
  if (flags != 0) std::feraiseexcept(flags);
}

#endif

// The function computed by compute(r, nanoperand) into r and rounded into
// the format: to 64 bits in the format's range, then, in the subnormal
// range, to the fewer bits the format keeps there (the ternary value of the
// first rounding keeps the second from being a double rounding). Its
// faults are raised once the caller's state is back; with a NaN operand,
// MPFR's NaN flag stands for no invalid operation of the function's.
template <class Compute>
extended evaluate(Compute compute) {
  extended value;
  unsigned faults = 0;
  {
    [[maybe_unused]] callerflags kept;
    mpfrstate state;
    result r;
    bool nanoperand = false;
    int ternary = compute(r.get(), nanoperand);
    mpfr_subnormalize(r.get(), ternary, MPFR_RNDN);
    faults = mpfrstate::faults();
    if (nanoperand) faults &= ~fault::invalid;
    value = r.take();
  }
  raise(faults);
  return value;
}

template <int (*function)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t)>
extended unary(const extended& x) {
  return evaluate([&x](mpfr_ptr r, bool& nanoperand) {
    operand a(x);
    nanoperand = mpfr_nan_p(a.get()) != 0;
    return function(r, a.get(), MPFR_RNDN);
  });
}

}  // namespace

extended exp(const extended& x) { return unary<mpfr_exp>(x); }
extended expm1(const extended& x) { return unary<mpfr_expm1>(x); }
extended log(const extended& x) { return unary<mpfr_log>(x); }
extended log1p(const extended& x) { return unary<mpfr_log1p>(x); }
extended sqrt(const extended& x) { return unary<mpfr_sqrt>(x); }

extended pow(const extended& x, const extended& y) {
  return evaluate([&x, &y](mpfr_ptr r, bool& nanoperand) {
    operand a(x), b(y);
    nanoperand = mpfr_nan_p(a.get()) || mpfr_nan_p(b.get());
    return mpfr_pow(r, a.get(), b.get(), MPFR_RNDN);
  });
}

extended pown(const extended& x, std::int32_t n) {
  return evaluate([&x, n](mpfr_ptr r, bool& nanoperand) {
    operand a(x);
    nanoperand = mpfr_nan_p(a.get()) != 0;
    return mpfr_pow_si(r, a.get(), n, MPFR_RNDN);
  });
}

}  // namespace console::elementary
