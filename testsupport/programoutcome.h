// The calculator's own result of one computation, in the exact model's
// terms, so that the differential tests and the fuzz target compare it with
// the model's outcome the same way: the same error, or no error and the
// same bits.
#pragma once

#include <bit>
#include <cstdint>
#include <string>

#include "console/runerror.h"
#include "testsupport/digits.h"
#include "testsupport/exactmodel.h"

namespace exactmodel {

// The value run returns, or the number of the error that ended it.
template <class Run>
outcome programoutcome(Run run) {
  try {
    return {run(), 0};
  } catch (const console::runerror& e) {
    return {0, e.number()};
  }
}

inline bool same(const outcome& a, const outcome& b) {
  return a.error == b.error && (a.error != 0 || std::bit_cast<std::uint64_t>(a.value) ==
                                                    std::bit_cast<std::uint64_t>(b.value));
}

using testsupport::shown;

inline std::string shown(const outcome& o) {
  return o.error != 0 ? "error " + std::to_string(o.error) : shown(o.value);
}

}  // namespace exactmodel
