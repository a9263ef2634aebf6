// The square root of the MPFR backend; the native one is the hardware's,
// in line.
#include "console/squareroot.h"

namespace console {

// The root of a value of the format lies in its normal range (or is 0), so
// that no rounding to the subnormal grid follows. A NaN stays a NaN with
// no fault, as in hardware; a negative operand raises MPFR's NaN flag,
// which stands for an invalid operation.
extended squareroot(const extended& x) {
  if (mpfr_nan_p(x.value())) return x;
  extended root;
  mpfr_sqrt(root.value(), x.value(), MPFR_RNDN);
  return root;
}

}  // namespace console
