// The exact values of the bond and general annuity formulas, for tests
// only: each evaluated on the inputs as the program holds them with GNU
// MPFR at 256 bits (exactannuities' reals), the dates by the model's own
// calendar. The prices between coupon dates are the sums as written, term
// by term, up to 60 coupons, and their geometric closed forms beyond; the
// model knows nothing of the program's arithmetic or of its solver.
#pragma once

#include <cstdint>
#include <vector>

#include "testsupport/exactannuities.h"
#include "testsupport/exactcalendar.h"

namespace exactbonds {

using exactannuities::real;
using exactmodel::calendar::date;

// Price on a coupon date: F*(r/m)*a(n,i) + C*v^n and P - C.
struct couponprice {
  real price, difference;
};
couponprice priceoncoupondate(double face, double redemption, double couponrate, double yield,
                              std::int32_t m, std::int32_t n);

// The premium or discount schedule, row by row in whole cents by the
// rounding rules (GMP's rationals for each product): the coupon, the
// interest, the amortization and the book value of each period, after the
// book value at the price in cents. undecided where the exact price lies
// within 1e-9 (relative) of a half cent.
struct schedulerow {
  std::int64_t coupon, interest, amortization, book;
};
struct bondschedule {
  bool undecided = false;
  std::int64_t opening = 0;
  std::vector<schedulerow> rows;
};
bondschedule premiumschedule(double face, double redemption, double couponrate, double yield,
                             std::int32_t m, std::int32_t n);

// A bond between coupon dates, per 100; basis 0 to 4 as the menu numbers it.
struct security {
  date settlement, maturity;
  double couponrate, redemption;
  std::int32_t m;
  int basis;
};
struct period {
  date previous, next;
  std::int64_t coupons;
  real a, dsc, e;
};
period couponperiod(const security& s);
struct price {
  real clean, accrued, dirty, macaulay, modified;
};
price pricebetweencoupons(const security& s, double yield);
// The clean price at a yield given as a real (for the yield's checks).
real cleanprice(const security& s, const real& yield);

// The general annuity: i', the amounts and values, and the payments.
struct generalterms {
  double j;
  std::int32_t m, p;
  double years;
};
real rateperpayment(const generalterms& t);
struct generalvalues {
  real amount, presentvalue, amountdue, valuedue;
};
generalvalues amountandvalue(double payment, const generalterms& t);
struct generalpayments {
  real ordinary, due;
};
generalpayments paymentsfrompresentvalue(double presentvalue, const generalterms& t);
generalpayments paymentsfromamount(double amount, const generalterms& t);

}  // namespace exactbonds
