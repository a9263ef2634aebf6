// Real arithmetic as the formulas need it: intermediates with a 64-bit
// significand, rounding to double at chosen points, and overflow, division
// by zero and invalid operations ending the run as errors 3, 2 and 1.
//
// The type extended has two backends, chosen when the build is configured:
// the hardware's long double where it is the 80-bit extended format, and
// GNU MPFR emulating that format elsewhere. Both give the same bits and the
// same faults.
#pragma once

#include <cfloat>
#include <cstdint>
#include <limits>

#if QUANTELO_ARITHMETIC_MPFR
#include "console/mpfrarith.h"
#else
#include "console/nativearith.h"
#endif

namespace console {

static_assert(std::numeric_limits<double>::is_iec559, "double must be IEEE 754 binary64");
// Every double operation must round to double, not to a wider format (on
// i686, build with -msse2 -mfpmath=sse).
static_assert(FLT_EVAL_METHOD == 0, "double arithmetic must be evaluated in double");

#if QUANTELO_ARITHMETIC_MPFR
namespace arith = mpfrarith;
#else
namespace arith = nativearith;
#endif

using arith::extended;

// An intermediate result rounded to a double; an underflow gives 0.
inline double rounded(const extended& x) { return flushtozero(arith::todouble(x)); }

// Watches one computation: clears the fault flags when made, and on result
// raises the error of any overflow, division by zero or invalid operation
// that happened, in that order of precedence.
class fpwatch {
 public:
  template <class... Inputs>
  explicit fpwatch(Inputs&... inputs) {
    arith::clearfaults();
    (fpbarrier(inputs), ...);
  }
  double result(extended x);
};

// Raises the error of the gravest of the faults given, if any.
void raisefaults(unsigned faults);

// In line, so that a computation without faults costs no call.
inline double fpwatch::result(extended x) {
  double d = rounded(x);
  if (unsigned raised = arith::faults()) raisefaults(raised);
  return d;
}

// A real stored into an integer: the nearest whole number, ties to even.
// A value outside the 32-bit range is an invalid operation.
std::int32_t roundtointeger(double x);

}  // namespace console
