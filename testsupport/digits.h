// A double with all the digits that tell it apart from its neighbours, for
// messages of tests that compare results to the last bit.
#pragma once

#include <cstdio>
#include <string>

namespace testsupport {

inline std::string g17(double x) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", x);
  return text;
}

}  // namespace testsupport
