// The exact model of the compound interest and continuous compounding
// formulas, for tests only: the rational steps (j/m, m t, S/P, the checks of
// the domain) exact on GMP's rationals, the elementary functions in MPFR at
// 256 bits. It follows the formulas as written, not the program's ways of
// evaluating them, and knows nothing of the program's arithmetic.
//
// Why this decides the shown digits. Each MPFR operation at 256 bits errs
// by at most 2^-256 relative. The logarithms are taken where they are well
// conditioned: ln(1 + j/m) as log1p of the exact j/m, whose condition
// number x/((1 + x) ln(1 + x)) stays below 2^55 because 1 + j/m is at
// least 2^-54 for doubles j > -m; ln(S/P) as log1p((S - P)/P) for
// |S/P - 1| < 1/2 (condition below 2) and as ln(S/P) elsewhere (|ln| above
// 0.4). A relative error of the argument y of e^y becomes an absolute one
// of y, a relative one of e^y, and |y| stays below 2^14 for any value
// inside the extended range. So every value is within about 2^-190
// (relative) of the exact value of its formula: far inside the band of
// 10^-9 (about 2^-30) that the guarantee leaves around each half unit. The
// program's own value, through 64-bit intermediates and one rounding to a
// double, lies within about 2^-51 of the exact value. Where the exact value
// is more than 10^-9 (relative) away from every half unit of the last shown
// digit, both therefore round to the same digit; within it the test leaves
// the digits undecided and checks only the relative error.
#pragma once

#include <mpfr.h>

#include <cstdint>
#include <string>
#include <vector>

namespace exactmodel {

// A real at 256 bits, in MPFR's widest exponent range.
class real {
 public:
  real();
  real(const real& other);
  real& operator=(const real& other);
  ~real();
  mpfr_ptr get() { return value_; }
  mpfr_srcptr get() const { return value_; }

 private:
  mpfr_t value_;
};

// The outcome of a calculation: its values, or the number of its error (a
// domain error, or 3 where a value lies beyond the doubles' range);
// overflowdoubtful where a value lies within 10^-9 of that limit.
struct exactresults {
  int error = 0;
  bool overflowdoubtful = false;
  std::vector<real> values;
};

// Rates are fractions as the program holds them; m, m2 conversions a year.
exactresults compoundamount(double p, double j, std::int32_t m, double t);  // S, S - P
exactresults compoundpresent(double s, double j, std::int32_t m, double t);  // P, S - P
exactresults compoundequivalent(double j, std::int32_t m, std::int32_t m2);  // e, nominal
exactresults compoundtime(double p, double s, double j, std::int32_t m);     // n, n/m
exactresults compoundrate(double p, double s, std::int32_t m, double t);     // i, m i, e

// e, delta, then the nominal rates for 1, 2, 4, 12 and 365 conversions.
exactresults continuousforce(double j, std::int32_t m);
exactresults continuouscompounding(double p, double delta, double t);  // S, S - P, P e^-dt
exactresults continuousannuity(double r, double delta, double t);      // present value, amount
// P(1 + j/m)^(m t) for m = 1, 2, 4, 12, 52 and 365, then P e^(j t).
exactresults continuouscompare(double p, double j, double t);

// How a value shows when scaled by scale and rounded to decimals, halves
// away from zero: whether the program's value computed shows the same
// digits as the exact value, or undecided where the exact value lies
// within 10^-9 (relative) of a half unit of the last digit. Either way a
// value more than 2^-48 (relative) from the exact one is different: above
// about 5*10^8 units every value lies within 10^-9 of a half unit.
enum class verdict { same, different, undecided };
verdict shows(const real& exact, double computed, int decimals, double scale);

// A calculation of the program: its values, or the number of its error.
struct programresults {
  int error = 0;
  std::vector<double> values;
};

// How a value is shown: its decimals after scaling (per cent: 100).
struct shownas {
  int decimals;
  double scale;
};
inline constexpr shownas shownamount{2, 1}, shownrate{4, 100}, shownperiods{4, 1};

// What differs between ours and the model's ("" where nothing does): the
// error, or a value that does not show the exact value's digits (how[k]
// for the k-th, or how[0] for all where how has one element). undecided,
// where given, counts the values left undecided.
std::string difference(const programresults& ours, const exactresults& model,
                       const std::vector<shownas>& how, int* undecided = nullptr);

}  // namespace exactmodel
