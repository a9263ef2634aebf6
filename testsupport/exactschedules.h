// The exact model of the amortization and sinking fund schedules, for
// tests only: the rules of the lenders' rounding applied row by row on
// GMP's rationals (every amount in whole cents, each rounded once from
// its exact value, halves away from zero), with the payment or deposit
// from the exact annuity factor (exactannuities, MPFR at 256 bits). The
// model knows nothing of the program's arithmetic.
#pragma once

#include <gmpxx.h>
#include <mpfr.h>

#include <array>
#include <cstdint>
#include <vector>

#include "testsupport/exactannuities.h"

namespace exactschedules {

struct row {
  std::int32_t period;
  std::array<std::int64_t, 4> cents;
};

// A schedule, or the error that ends the run instead. undecided: the
// exact payment or deposit lies within 10^-9 (relative) of a half cent, so
// that the guarantee leaves its cent, and all that follows, open.
struct schedule {
  int error = 0;
  bool undecided = false;
  std::int64_t level = 0;  // the payment R or the deposit D
  double exactcents = 0;   // its exact value in cents, to a double
  std::vector<row> rows;
  std::array<std::int64_t, 3> totals{};
  bool totalsbeyond = false;  // a total reaches 10^15 (the rows do not)
};

// The checks in the order the questions make them, then the schedule
// (rows up to period "upto" only, where it is given). Where the payment or
// deposit is given, the rows follow from it instead of the exact one: for
// the undecided cases, whose rows the rules still fix once the payment is
// known.
schedule amortization(double debt, double j, std::int32_t m, std::int32_t n,
                      std::int32_t upto = 0, const std::int64_t* given = nullptr);
schedule sinkingfund(double amount, double j, std::int32_t m, std::int32_t n,
                     const std::int64_t* given = nullptr);

// A(1+i)^k - (R/100)*s(k,i), R in cents.
exactannuities::real retrospective(double debt, double j, std::int32_t m, std::int64_t payment,
                                   std::int32_t k);

// An amount to the cent, halves away from zero, exactly; false where it
// reaches 10^15.
bool tocents(double amount, std::int64_t& cents);
// An exact real to the cent, halves away from zero; undecided where it
// lies within 10^-9 (relative) of a half cent; false where it reaches 10^15.
bool tocents(const exactannuities::real& x, std::int64_t& cents, bool& undecided);
// The interest of a balance at j/m per period to the cent, exactly, halves
// away from zero; false where it reaches 10^15. The rate is made once for
// the rows of a schedule.
class rateperperiod {
 public:
  rateperperiod(double j, std::int32_t m);
  bool interest(std::int64_t balance, std::int64_t& into) const;

 private:
  mpz_class p_, q_;
};

}  // namespace exactschedules
