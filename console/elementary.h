// The elementary functions on extended values, correctly rounded: each
// result is the exact value rounded once to the extended format (a 64-bit
// significand, nearest with ties to even, the format's exponent range with
// its subnormals). Both backends compute them with GNU MPFR, so that every
// build gives the same bits; the hardware's own instructions would not.
//
// A fault raises the same flag as an operation of the arithmetic that
// faults, so that console::fpwatch reports it: overflow where a finite
// result lies beyond the format (error 3), division by zero for an exact
// infinity from finite operands, as log(0) and pow(0, -1) (error 2), and an
// invalid operation for a result that is no number, as log(-1) and
// pow(-8, 1/3) (error 1). A NaN operand gives a NaN (or pow's exact 1) and
// no fault, as it does in the arithmetic. An underflow is no fault.
#pragma once

#include <cstdint>

#include "console/realarith.h"

namespace console::elementary {

extended exp(const extended& x);
extended expm1(const extended& x);  // e^x - 1, accurate near x = 0
extended log(const extended& x);
extended log1p(const extended& x);  // ln(1 + x), accurate near x = 0
extended sqrt(const extended& x);
// x^y, with the usual rules of pow for the special values; a negative x
// has a real power only for a whole y.
extended pow(const extended& x, const extended& y);
// x^n, rounded once as pow is: no product of repeated multiplications.
extended pown(const extended& x, std::int32_t n);

}  // namespace console::elementary
