// The extended arithmetic done by the hardware: long double where it is the
// 80-bit extended format, with the exception flags of the floating-point
// environment.
#pragma once

#include <cfenv>
#include <limits>

#include "console/arithbase.h"

namespace console::nativearith {

static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384,
              "the native arithmetic needs long double in the x87 extended format");

using extended = long double;

// The value rounded to the nearest double, with the hardware's overflow
// when a finite value becomes infinite.
inline double todouble(extended x) {
  auto d = static_cast<double>(x);
  fpbarrier(d);
  return d;
}

inline void clearfaults() { std::feclearexcept(FE_ALL_EXCEPT); }

inline unsigned faults() {
  int flags = std::fetestexcept(FE_OVERFLOW | FE_DIVBYZERO | FE_INVALID);
  return ((flags & FE_OVERFLOW) ? fault::overflow : 0) |
         ((flags & FE_DIVBYZERO) ? fault::divisionbyzero : 0) |
         ((flags & FE_INVALID) ? fault::invalid : 0);
}

}  // namespace console::nativearith
