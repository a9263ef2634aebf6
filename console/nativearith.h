// The extended arithmetic done by the hardware: long double where it is the
// 80-bit extended format, with the exception flags of the x87 unit and of
// SSE read and cleared in line.
#pragma once

#include <cstdint>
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

// The flags of the three faults: the same bits in the x87 status word and
// in the MXCSR (invalid operation 1, division by zero 4, overflow 8).
namespace flag {
inline constexpr unsigned invalid = 0x01;
inline constexpr unsigned divisionbyzero = 0x04;
inline constexpr unsigned overflow = 0x08;
inline constexpr unsigned faults = invalid | divisionbyzero | overflow;
}  // namespace flag

// The flags raised in either unit, ORed. The memory clobber keeps the
// compiler from moving a computation across the reading, as it would not
// move one across a call.
inline unsigned raisedflags() {
  std::uint16_t status;
  std::uint32_t control;
  asm volatile("fnstsw %0" : "=m"(status) : : "memory");
  asm volatile("stmxcsr %0" : "=m"(control) : : "memory");
  return (static_cast<unsigned>(status) | control) & flag::faults;
}

// Clears every exception flag of both units.
inline void clearflags() {
  asm volatile("fnclex" : : : "memory");
  std::uint32_t control;
  asm volatile("stmxcsr %0" : "=m"(control) : : "memory");
  control &= ~std::uint32_t{0x3f};  // the six exception flags
  asm volatile("ldmxcsr %0" : : "m"(control) : "memory");
}

// Only where one of the three faults is raised: the other flags (inexact,
// underflow, denormal) are never read, so that they may stay as they are.
inline void clearfaults() {
  if (raisedflags() != 0) clearflags();
}

inline unsigned faults() {
  unsigned flags = raisedflags();
  return ((flags & flag::overflow) ? fault::overflow : 0) |
         ((flags & flag::divisionbyzero) ? fault::divisionbyzero : 0) |
         ((flags & flag::invalid) ? fault::invalid : 0);
}

}  // namespace console::nativearith
