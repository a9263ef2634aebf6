#include "console/elementary.h"

#include <mpfr.h>

#include <cfloat>

namespace console::elementary {

namespace {

// An MPFR value of the extended format's precision and exponent range.
class scratch {
 public:
  scratch() {
    mpfr_init2(value_, 64);
  }
  ~scratch() { mpfr_clear(value_); }
  scratch(const scratch&) = delete;
  scratch& operator=(const scratch&) = delete;
  mpfr_ptr get() { return value_; }

 private:
  mpfr_t value_;
};

#if QUANTELO_ARITHMETIC_MPFR
void load(mpfr_ptr to, const extended& x) { mpfr_set(to, x.value(), MPFR_RNDN); }
extended store(mpfr_srcptr from, unsigned) {
  extended r;
  mpfr_set(r.value(), from, MPFR_RNDN);
  return r;
}
#else
void load(mpfr_ptr to, const extended& x) { mpfr_set_ld(to, x, MPFR_RNDN); }
// The hardware raises the fault that MPFR met, with an operation of its own.
extended store(mpfr_srcptr from, unsigned faults) {
  volatile extended big = LDBL_MAX, zero = 0, one = 1;
  if (faults & fault::overflow) {
    extended r = big * big;
    return mpfr_sgn(from) < 0 ? -r : r;
  }
  if (faults & fault::divisionbyzero) return -one / zero;
  if (faults & fault::invalid) return zero / zero;
  return mpfr_get_ld(from, MPFR_RNDN);
}
#endif

template <class Evaluate>
extended evaluate(Evaluate f) {
  mpfr_exp_t savedmin = mpfr_get_emin(), savedmax = mpfr_get_emax();
  unsigned savedflags = mpfr_flags_save();
  mpfr_set_emin(-16444);
  mpfr_set_emax(16384);
  mpfr_clear_flags();
  scratch r;
  int ternary = f(r.get());
  ternary = mpfr_subnormalize(r.get(), ternary, MPFR_RNDN);
  unsigned faults = (mpfr_overflow_p() ? fault::overflow : 0) |
                    (mpfr_divby0_p() ? fault::divisionbyzero : 0) |
                    (mpfr_nanflag_p() ? fault::invalid : 0);
  extended result = store(r.get(), faults);
#if QUANTELO_ARITHMETIC_MPFR
  mpfr_flags_restore(savedflags | mpfr_flags_save(), MPFR_FLAGS_ALL);
#else
  mpfr_flags_restore(savedflags, MPFR_FLAGS_ALL);
#endif
  mpfr_set_emin(savedmin);
  mpfr_set_emax(savedmax);
  return result;
}

template <int (*function)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t)>
extended unary(const extended& x) {
  return evaluate([&](mpfr_ptr r) {
    scratch a;
    load(a.get(), x);
    return function(r, a.get(), MPFR_RNDN);
  });
}

}  // namespace

extended exp(const extended& x) { return unary<mpfr_exp>(x); }
extended log(const extended& x) { return unary<mpfr_log>(x); }
extended expm1(const extended& x) { return unary<mpfr_expm1>(x); }
extended log1p(const extended& x) { return unary<mpfr_log1p>(x); }

extended pow(const extended& x, const extended& y) {
  return evaluate([&](mpfr_ptr r) {
    scratch a, b;
    load(a.get(), x);
    load(b.get(), y);
    return mpfr_pow(r, a.get(), b.get(), MPFR_RNDN);
  });
}

extended pown(const extended& x, std::int32_t n) {
  return evaluate([&](mpfr_ptr r) {
    scratch a;
    load(a.get(), x);
    return mpfr_pow_si(r, a.get(), n, MPFR_RNDN);
  });
}

}  // namespace console::elementary
