// The exact values of the advanced calculations, for tests only, on the
// inputs as the program holds them: the payments of the loans from the
// exact annuity factors (GNU MPFR at 256 bits) rounded to the cent, the
// balloon loan's schedule row by row on exact cents, the actuarial rate
// as the exact root, and the growing annuity as written. The outcome is the
// error that ends the run (a domain error in the order the questions ask,
// 115 for an amount at 10^15, 3 beyond the range of the arithmetic) or the
// results. The model knows nothing of the program's arithmetic or solver.
#pragma once

#include <cstdint>
#include <vector>

#include "testsupport/exactannuities.h"

namespace exactadvanced {

using exactannuities::real;

struct disclosure {
  int error = 0;
  bool undecided = false;  // the exact payment lies within 10^-9 of a half cent
  std::int64_t payment = 0, financed = 0, charge = 0, total = 0;
  bool rated = false;      // a rate in [-99.99 %, 10^6 %] a period gives them
  real apr, effective;     // m*i* and (1+i*)^m - 1
};
disclosure annualpercentagerate(double loan, double fees, double j, std::int32_t m,
                                std::int32_t n);

struct balloonloan {
  int error = 0;
  // The exact payment lies within 10^-9 of a half cent, or the balloon's
  // value now within 10^-15 of the loan, where the extended arithmetic may
  // judge the domain otherwise.
  bool undecided = false;
  std::int64_t payment = 0, last = 0;
};
balloonloan balloon(double loan, double j, std::int32_t m, std::int32_t n, double balloon);

// The present value and the amount.
exactannuities::outcome growing(double payment, double g, double j, std::int32_t m,
                                std::int32_t n);

// How the program's double, shown with the given decimals, compares with
// the exact value: undecided where the exact value lies within 10^-14 of
// itself, or 10^-6 of a unit of the last digit, of a half unit. Beyond
// 10^12 units of the last digit, where that window spans the digit, the
// double itself must lie within the relative error given of the exact
// value: 10^-15 for a rounding to double and a few extended roundings
// before it, 10^-12 for rates from a root search on rounded amounts.
enum class verdict { same, differs, undecided };
verdict shownalike(double got, const real& exact, int decimals, double relative);

}  // namespace exactadvanced
