// The random draws that the differentials make their cases of: one 64-bit
// Mersenne Twister and uniform draws from it. Each test's inputs derive
// from it and add the draws of their own domain.
#pragma once

#include <cstdint>
#include <random>

namespace testsupport {

class draws {
 public:
  explicit draws(std::uint64_t seed) : g_(seed) {}
  // Case c of a seed with a generator of its own, so that one case can be
  // looked at alone.
  draws(std::uint64_t seed, int c) : g_(seed * 0x9e3779b97f4a7c15u + static_cast<std::uint64_t>(c)) {}

  double uniform(double lo, double hi) { return std::uniform_real_distribution<>(lo, hi)(g_); }
  template <class Int>
  Int between(Int lo, Int hi) {
    return std::uniform_int_distribution<Int>(lo, hi)(g_);
  }
  bool chance(double p) { return uniform(0, 1) < p; }
  std::mt19937_64& engine() { return g_; }

 private:
  std::mt19937_64 g_;
};

}  // namespace testsupport
