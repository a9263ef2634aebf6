// Real arithmetic as the formulas need it: intermediates with a 64-bit
// significand, rounding to double at chosen points, and overflow, division
// by zero and invalid operations ending the run as errors 3, 2 and 1.
#pragma once

#include <cfloat>
#include <cstdint>
#include <limits>

namespace console {

// long double must be the 80-bit extended format: a 64-bit significand
// with the exponent range of 15 bits.
static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384,
              "long double must be the x87 extended format");
static_assert(std::numeric_limits<double>::is_iec559, "double must be IEEE 754 binary64");

using extended = long double;

// Keeps the compiler from moving a computation across the reading or
// clearing of the exception flags.
template <class T>
inline void fpbarrier(T& value) {
  asm volatile("" : "+m"(value));
}

// An intermediate result rounded to a double; an underflow gives 0.
inline double rounded(extended x) {
  auto d = static_cast<double>(x);
  fpbarrier(d);
  return (d < DBL_MIN && d > -DBL_MIN) ? 0.0 : d;
}

// Watches one computation: clears the exception flags when made, and on
// result raises the error of any overflow, division by zero or invalid
// operation that happened, in that order of precedence.
class fpwatch {
 public:
  template <class... Inputs>
  explicit fpwatch(Inputs&... inputs) {
    clearflags();
    (fpbarrier(inputs), ...);
  }
  double result(extended x);

 private:
  static void clearflags();
};

// A real stored into an integer: the nearest whole number, ties to even.
// A value outside the 32-bit range is an invalid operation.
std::int32_t roundtointeger(double x);

}  // namespace console
