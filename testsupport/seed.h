// The seed of the tests that draw random cases: the environment variable
// QUANTELO_DIFF_SEED where it is set, so that another seed is one run
// away, else a fixed one, so that every run tries the same cases. A
// failure names the seed.
#pragma once

#include <cstdint>
#include <cstdlib>

namespace testsupport {

inline std::uint64_t seed() {
  const char* s = std::getenv("QUANTELO_DIFF_SEED");
  return s != nullptr ? std::strtoull(s, nullptr, 0) : 20261222;
}

}  // namespace testsupport
