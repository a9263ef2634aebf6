#include "console/mpfrarith.h"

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

void extended::setslowly(double x) {
  if (!std::isnan(x)) mpfr_set_d(value_, x, MPFR_RNDN);
}

void extended::setslowly(std::int32_t n) { mpfr_set_si(value_, n, MPFR_RNDN); }

extended::extended(mpfr_srcptr x) : extended(uninitialised{}) {
  subnormalize(mpfr_set(value_, x, MPFR_RNDN));
}

double todoubleslowly(const extended& x) {
  mpfr_srcptr v = x.value();
  if (mpfr_nan_p(v)) return std::numeric_limits<double>::quiet_NaN();
  double d = mpfr_get_d(v, MPFR_RNDN);
  if (std::isinf(d) && !mpfr_inf_p(v)) mpfr_set_overflow();
  return d;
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
