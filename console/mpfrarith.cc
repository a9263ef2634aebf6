#include "console/mpfrarith.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace console::mpfrarith {

namespace {

void setrange() {
  mpfr_set_emin(emin);
  mpfr_set_emax(emax);
}

// The range is in force from the start, before any flags are cleared.
[[maybe_unused]] const bool rangeset = (setrange(), true);

}  // namespace

// A NaN operand gives a NaN and no fault, as a quiet NaN does in hardware;
// MPFR would raise its NaN flag, which stands for an invalid operation.
extended::extended(double x) : extended(uninitialised{}) {
  if (!std::isnan(x)) mpfr_set_d(value_, x, MPFR_RNDN);
}

extended::extended(std::int32_t n) : extended(uninitialised{}) {
  mpfr_set_si(value_, n, MPFR_RNDN);
}

extended::extended(mpfr_srcptr x) : extended(uninitialised{}) {
  int ternary = mpfr_set(value_, x, MPFR_RNDN);
  mpfr_subnormalize(value_, ternary, MPFR_RNDN);
}

template <int (*operation)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t)>
extended extended::apply(const extended& a, const extended& b) {
  extended r{uninitialised{}};
  if (!mpfr_nan_p(a.value_) && !mpfr_nan_p(b.value_)) {
    int ternary = operation(r.value_, a.value_, b.value_, MPFR_RNDN);
    mpfr_subnormalize(r.value_, ternary, MPFR_RNDN);
  }
  return r;
}

extended operator+(const extended& a, const extended& b) { return extended::apply<mpfr_add>(a, b); }
extended operator-(const extended& a, const extended& b) { return extended::apply<mpfr_sub>(a, b); }
extended operator*(const extended& a, const extended& b) { return extended::apply<mpfr_mul>(a, b); }
extended operator/(const extended& a, const extended& b) { return extended::apply<mpfr_div>(a, b); }

double todouble(const extended& x) {
  if (mpfr_nan_p(x.value())) return std::numeric_limits<double>::quiet_NaN();
  double d = mpfr_get_d(x.value(), MPFR_RNDN);
  if (std::isinf(d) && !mpfr_inf_p(x.value())) mpfr_set_overflow();
  return d;
}

double rounded(const extended& x) {
  double d = todouble(x);
  return (std::isless(d, DBL_MIN) && std::isgreater(d, -DBL_MIN)) ? 0.0 : d;
}

void clearfaults() {
  setrange();
  mpfr_clear_flags();
}

unsigned faults() {
  return (mpfr_overflow_p() ? fault::overflow : 0) | (mpfr_divby0_p() ? fault::divisionbyzero : 0) |
         (mpfr_nanflag_p() ? fault::invalid : 0);
}

}  // namespace console::mpfrarith
