// What the extended arithmetic shares above and below its backends: the
// three faults that end a run, reported as bits of a set for the operations
// since the flags were last cleared; the barrier that keeps the compiler
// from moving a computation across the clearing or reading of hardware
// flags; the rule that the program keeps no double below the normal
// range; and the rounding of a double to a whole number.
#pragma once

#include <cfloat>
#include <cmath>

namespace console {

namespace fault {
inline constexpr unsigned invalid = 1;
inline constexpr unsigned divisionbyzero = 2;
inline constexpr unsigned overflow = 4;
}  // namespace fault

template <class T>
inline void fpbarrier(T& value) {
  asm volatile("" : "+m"(value));
}

// d, or 0 where it lies nearer to 0 than the smallest normal double: an
// underflow gives 0. The comparisons are the quiet ones: a NaN raises no
// fault of its own here, whichever instructions the compiler chooses.
inline double flushtozero(double d) {
  return (std::isless(d, DBL_MIN) && std::isgreater(d, -DBL_MIN)) ? 0.0 : d;
}

// The whole number nearest to x, ties to even, as nearbyint gives it in the
// default rounding mode, done in line rather than by the maths library: below
// 2^52 the sum |x| + 2^52 keeps no bits below the units, so that it rounds
// |x| to a whole number, ties to even, and taking 2^52 away again is exact.
// From 2^52 on every double is whole. The sign is x's, so that -0.3 gives -0.
inline double nearestwhole(double x) {
  constexpr double unitsbelow = 4503599627370496.0;  // 2^52
  double magnitude = std::fabs(x);
  if (!(magnitude < unitsbelow)) return x;  // whole already, infinite, or NaN
  double whole = (magnitude + unitsbelow) - unitsbelow;
  return std::copysign(whole, x);
}

}  // namespace console
