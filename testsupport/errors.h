// The error that an operation ends with, for tests of the error paths.
#pragma once

#include <optional>

#include "console/runerror.h"

namespace testsupport {

// The error raised by f, or nothing when f returns.
template <class F>
std::optional<console::runerror> errorof(F f) {
  try {
    f();
  } catch (const console::runerror& e) {
    return e;
  }
  return std::nullopt;
}

// The number of the error raised by f, 0 when f returns.
template <class F>
int errornumber(F f) {
  std::optional<console::runerror> e = errorof(f);
  return e ? e->number() : 0;
}

}  // namespace testsupport
