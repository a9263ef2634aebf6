// The advanced calculations: the annual percentage rate of a loan with
// fees paid at the start, a loan with a balloon payment due with its last
// payment, and an annuity whose payments grow by a fixed rate each period.
// The loan's nominal rate j is a yearly fraction converted m times a year,
// with m payments a year and i = j/m; amounts of the loans are in whole
// cents, each rounded once, halves away from zero, as the lenders' rounded
// schedules have them (console/cents.h). A value outside a formula's
// domain ends the run with its report; the menu checks each condition
// after the answer that completes it.
#pragma once

#include <cstdint>
#include <optional>

#include "formula/annuities.h"

namespace quantelo::advanced {

// A loan above 0.00 to the cent (error loansize).
void checkloan(double loan);
// Fees of 0.00 or more to the cent and below the loan (error loanfees).
void checkfees(double loan, double fees);
// A balloon of 0 or more whose value now, B*v^n, lies below the loan
// (error balloon); the loan, m and j checked already.
void checkballoon(double loan, double j, std::int32_t m, std::int32_t n, double balloon);
// A growth above -100 per cent a period (error annuitygrowth).
void checkgrowth(double g);

struct loan {
  double amount;  // L
  double j;
  std::int32_t m;
  std::int32_t n;
};

// What a lender discloses of a loan with fees, in cents, and its rates.
struct disclosure {
  std::int64_t payment;   // R = L/a(n,i) to the cent
  std::int64_t financed;  // L - fees
  std::int64_t charge;    // n*R - (L - fees)
  std::int64_t total;     // n*R
  // The actuarial rate i* with L - fees = R*a(n,i*): i*, the APR m*i* and
  // the effective rate (1+i*)^m - 1; none where no rate from -99.99 % to
  // 10^6 % a period gives it.
  std::optional<annuities::rates> rates;
};
disclosure annualpercentagerate(const loan& l, double fees);

struct balloonloan {
  std::int64_t payment;  // R = (L - B*v^n)/a(n,i) to the cent
  // The balance after n - 1 payments of R on the rounded schedule, plus
  // its interest: about R + B.
  std::int64_t last;
};
balloonloan balloon(const loan& l, double balloon);

struct growingannuity {
  double presentvalue;  // R(1 - ((1+g)/(1+i))^n)/(i - g); n*R/(1+i) where g = i
  double amount;        // R((1+i)^n - (1+g)^n)/(i - g); n*R(1+i)^(n-1) where g = i
};
// The first payment R at the end of period 1, each later one (1+g) times
// the one before.
growingannuity growing(double payment, double g, double j, std::int32_t m, std::int32_t n);

}  // namespace quantelo::advanced
