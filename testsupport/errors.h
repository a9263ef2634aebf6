// The error that an operation ends with, for tests of the error paths.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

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

// Expects f to end with error number, reported for the file filename.
template <class F>
void expecterror(int number, const std::string& filename, F f) {
  std::optional<console::runerror> e = errorof(f);
  ASSERT_TRUE(e.has_value()) << "expected error " << number;
  EXPECT_EQ(e->number(), number);
  EXPECT_EQ(e->filename(), filename);
}

}  // namespace testsupport
