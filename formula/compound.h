// Compound interest at a nominal annual rate j with m conversions a year,
// over t years, any real number: the exponent n = m*t may be fractional
// (the exact method). Rates are fractions (0.06 for 6 per cent). Each
// formula is evaluated in extended through the correctly rounded
// elementary functions, (1 + j/m)^n as e^(n ln(1 + j/m)) and (1 + j/m)^n - 1
// as expm1(n ln(1 + j/m)), so that small rates, long terms and rates near
// -100 per cent keep their digits; each result is rounded to a double once.
// A value outside a formula's domain ends the run with its report; the
// menus check each condition after the answer that completes it, and the
// formulas check it again.
#pragma once

#include <cstdint>

namespace quantelo::compound {

// The conversions a year m are 1 or more (error conversions).
void checkconversions(std::int32_t m);
// The rate per period j/m is above -100 per cent (error rateperperiod), for m >= 1.
void checkrate(double j, std::int32_t m);
// S/P is above 0 (error amountsratio).
void checkamounts(double p, double s);
// The time for P to grow to S needs a rate other than 0 (error zerorate).
void checknonzerorate(double j);
// The rate that makes P grow to S needs a term other than 0 (error zeroterm).
void checkterm(double t);

struct compoundamount {
  double amount;    // S = P(1 + j/m)^(m t)
  double interest;  // S - P
};
compoundamount amount(double p, double j, std::int32_t m, double t);

struct presentvalue {
  double value;     // P = S(1 + j/m)^-(m t)
  double discount;  // S - P
};
presentvalue present(double s, double j, std::int32_t m, double t);

struct equivalentrates {
  double effective;  // e = (1 + j/m)^m - 1
  double nominal;    // m2((1 + e)^(1/m2) - 1)
};
equivalentrates equivalent(double j, std::int32_t m, std::int32_t m2);

struct term {
  double periods;  // n = ln(S/P)/ln(1 + j/m)
  double years;    // n/m
};
term time(double p, double s, double j, std::int32_t m);

struct growthrate {
  double perperiod;  // i = (S/P)^(1/n) - 1, n = m t
  double nominal;    // m i
  double effective;  // (1 + i)^m - 1
};
growthrate rate(double p, double s, std::int32_t m, double t);

}  // namespace quantelo::compound
