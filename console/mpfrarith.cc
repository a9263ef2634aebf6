#include "console/mpfrarith.h"

namespace console::mpfrarith {

namespace {

void setrange() {
  mpfr_set_emin(emin);
  mpfr_set_emax(emax);
}

// The range is in force from the start, before any flags are cleared.
[[maybe_unused]] const bool rangeset = (setrange(), true);

}  // namespace

void clearfaults() {
  setrange();
  mpfr_clear_flags();
}

unsigned faults() {
  return (mpfr_overflow_p() ? fault::overflow : 0) | (mpfr_divby0_p() ? fault::divisionbyzero : 0) |
         (mpfr_nanflag_p() ? fault::invalid : 0);
}

}  // namespace console::mpfrarith
