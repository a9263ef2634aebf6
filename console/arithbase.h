// What the extended arithmetic shares above and below its backends: the
// three faults that end a run, reported as bits of a set for the operations
// since the flags were last cleared; the barrier that keeps the compiler
// from moving a computation across the clearing or reading of hardware
// flags; and the rule that the program keeps no double below the normal
// range.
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

}  // namespace console
