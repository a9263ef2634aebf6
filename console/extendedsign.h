// The sign of an extended value, -1, 0 or 1, for the comparisons that a
// formula makes in extended (a - b has the sign of a compared with b, for
// values of the format): both backends, without a rounding to double that
// could overflow.
#pragma once

#include "console/realarith.h"

namespace console {

#if QUANTELO_ARITHMETIC_MPFR
inline int sign(const extended& x) { return mpfr_sgn(x.value()); }
#else
inline int sign(extended x) { return (x > 0) - (x < 0); }
#endif

}  // namespace console
