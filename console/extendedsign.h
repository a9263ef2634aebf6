// The sign of an extended value, -1, 0 or 1, for the comparisons that a
// formula makes in extended (a - b has the sign of a compared with b, for
// values of the format): both backends, without a rounding to double that
// could overflow.
#pragma once

#include "console/realarith.h"

namespace console {

inline int sign(const extended& x) { return (x > 0) - (x < 0); }

}  // namespace console
