// Continuous compounding at a force of interest delta a year, and its
// comparison with discrete compounding. Rates are fractions, t is in years,
// any real number. Evaluated in extended through the correctly rounded
// elementary functions (e^y - 1 as expm1(y), ln(1 + j/m) as growth's
// periodlog), each result rounded to a double once. A value outside a
// formula's domain ends the run with its report (compound's checks).
#pragma once

#include <array>
#include <cstdint>

namespace quantelo::continuous {

// The conversions a year of the nominal rates equivalent to a force of interest.
inline constexpr std::array<std::int32_t, 5> nominalconversions = {1, 2, 4, 12, 365};

struct forceofinterest {
  double effective;  // e = (1 + j/m)^m - 1
  double force;      // delta = m ln(1 + j/m)
  // k(e^(delta/k) - 1) for each k of nominalconversions.
  std::array<double, nominalconversions.size()> nominal;
};
forceofinterest force(double j, std::int32_t m);

struct compounding {
  double amount;        // S = P e^(delta t)
  double interest;      // S - P
  double presentvalue;  // P e^(-delta t)
};
compounding compounded(double p, double delta, double t);

struct annuity {
  double presentvalue;  // R(1 - e^(-delta t))/delta; R t at delta = 0
  double amount;        // R(e^(delta t) - 1)/delta; R t at delta = 0
};
annuity continuousannuity(double r, double delta, double t);

// The conversions a year of the discrete amounts compared.
inline constexpr std::array<std::int32_t, 6> discreteconversions = {1, 2, 4, 12, 52, 365};

struct comparison {
  // P(1 + j/m)^(m t) for each m of discreteconversions.
  std::array<double, discreteconversions.size()> discrete;
  double continuous;  // P e^(j t)
};
comparison compare(double p, double j, double t);

}  // namespace quantelo::continuous
