// The square root of an extended value, correctly rounded to the extended
// format as the four operations are: the hardware's fsqrt natively, MPFR's
// square root elsewhere, so that both give the same bits. A negative
// operand is an invalid operation, which fpwatch reports as error 1.
#pragma once

#include "console/realarith.h"

namespace console {

#if QUANTELO_ARITHMETIC_MPFR
extended squareroot(const extended& x);
#else
inline extended squareroot(extended x) {
  asm("fsqrt" : "+t"(x));
  return x;
}
#endif

}  // namespace console
