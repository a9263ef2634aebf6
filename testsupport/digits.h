// A double with all the digits that tell it apart from its neighbours, for
// messages of tests, fuzz targets and comparisons that look at results to
// the last bit: the one printer of a double for all of them.
#pragma once

#include <cstdio>
#include <string>

namespace testsupport {

// The 17 significant digits alone.
inline std::string g17(double x) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", x);
  return text;
}

// The 17 significant digits and the exact value in hexadecimal.
inline std::string shown(double x) {
  char text[64];
  std::snprintf(text, sizeof text, "%.17g (%a)", x, x);
  return text;
}

}  // namespace testsupport
