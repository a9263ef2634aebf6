// The logarithms that compound growth is built from, shared by the
// compound interest and continuous compounding formulas, each accurate
// where the plain form would lose digits to cancellation.
#pragma once

#include <cstdint>

#include "console/realarith.h"

namespace quantelo::growth {

// ln(1 + j/m), for m >= 1 and j/m > -1: log1p(j/m) down to j/m = -1/2;
// below it ln((m + j)/m), whose sum m + j is exact there (j lies between
// -m and -m/2), so that a rate near -100 per cent keeps its digits.
console::extended periodlog(double j, std::int32_t m);

// The exponent of the growth over t years, n ln(1 + j/m) with n = m t:
// (1 + j/m)^n is its exp, and (1 + j/m)^n - 1 its expm1.
console::extended exponent(double j, std::int32_t m, double t);

// ln(s/p), for s/p > 0: log1p((s - p)/p) from s/p = 1/2 to 2, where s - p
// is exact, so that an amount near the principal keeps its digits; ln(s/p)
// elsewhere.
console::extended ratiolog(double s, double p);

}  // namespace quantelo::growth
