// The extended arithmetic done by the hardware: long double where it is the
// 80-bit extended format, with the exception flags of the floating-point
// environment.
#pragma once

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <limits>

#include "console/arithbase.h"

namespace console::nativearith {

static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384,
              "the native arithmetic needs long double in the x87 extended format");

using extended = long double;

// An intermediate result rounded to a double; an underflow gives 0. The
// comparisons are the quiet ones: a NaN raises no fault of its own here,
// whichever instructions the compiler chooses.
inline double rounded(extended x) {
  auto d = static_cast<double>(x);
  fpbarrier(d);
  return (std::isless(d, DBL_MIN) && std::isgreater(d, -DBL_MIN)) ? 0.0 : d;
}

inline void clearfaults() { std::feclearexcept(FE_ALL_EXCEPT); }

inline unsigned faults() {
  int flags = std::fetestexcept(FE_OVERFLOW | FE_DIVBYZERO | FE_INVALID);
  return ((flags & FE_OVERFLOW) ? fault::overflow : 0) |
         ((flags & FE_DIVBYZERO) ? fault::divisionbyzero : 0) |
         ((flags & FE_INVALID) ? fault::invalid : 0);
}

}  // namespace console::nativearith
