// Negation and comparisons of extended values for the annuity formulas and
// the rate solver. The hardware type has them built in; for the MPFR
// backend they are MPFR's own, exact, with the hardware's answers for a
// NaN (every comparison false but !=) and for the sign of a negated 0.
#pragma once

#include "console/realarith.h"

#if QUANTELO_ARITHMETIC_MPFR
namespace console::mpfrarith {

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

}  // namespace console::mpfrarith
#endif
