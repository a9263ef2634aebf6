// The exact values of the simple discount formulas, on the inputs as the
// program holds them (doubles, rates as fractions as percentasfraction
// gives them), for tests only: rationals, and a close bracket for the
// square root of the Treasury bill's bond-equivalent yield. error is the
// number of the domain error that the values meet (0 for none), judged on
// the exact values.
#pragma once

#include <cstdint>
#include <vector>

#include "testsupport/exactshown.h"

namespace exactmodel::discount {

struct results {
  std::vector<bracket> values;  // in the order of the screen
  int error = 0;
  // Where 1 - d*t/y, 1 + i*t/y or 1 - d*t/360 lies within 10^-9 of 0 the
  // extended evaluation cancels most of its digits, and near 0 itself it
  // may judge the domain otherwise: the guarantee leaves these values out.
  bool nearedge = false;
};

results bank(double s, double d, std::int32_t t, std::int32_t y);
results maturity(double p, double d, std::int32_t t, std::int32_t y);
results equivalent(double r, std::int32_t t, std::int32_t y);
results note(double f, double i, std::int32_t t1, double d, std::int32_t t2, std::int32_t y);
results bill(std::int32_t t, double d);

}  // namespace exactmodel::discount
