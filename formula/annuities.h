// Ordinary annuities certain: payments at the end of each period. The rate
// j is a nominal annual rate as a fraction (rate_of_interest's result),
// converted m times a year, one payment each period, so that the rate per
// period is i = j/m. Each result is computed in extended arithmetic and
// rounded to a double once. A value outside a formula's domain raises its
// error of console/domainerrors.h; a zero rate gives the formula's limit.
#pragma once

#include <cstdint>
#include <optional>

namespace quantelo::annuities {

// The domain checks, for a menu to make right after the answer that
// completes the condition: at least one period a year; a rate per period
// j/m above -100 %; at least one period; no negative deferment.
void checkperiodsayear(std::int32_t m);
void checkrate(double j, std::int32_t m);
void checkperiods(double n);
void checkdeferment(std::int32_t k);
// That the payments of R settle a debt A at j/m (numberofpayments).
void checksettles(double presentvalue, double payment, double j, std::int32_t m);
// That a number names one of the five keys.
void checkunknown(std::int32_t which);

struct amountandinterest {
  double value;     // S or A
  double interest;  // S - n*R, or n*R - A
};

// S = R*s(n,i) and S - n*R.
amountandinterest amount(double payment, double j, std::int32_t m, std::int32_t n);
// A = R*a(n,i) and n*R - A.
amountandinterest presentvalue(double payment, double j, std::int32_t m, std::int32_t n);
// R = A/a(n,i).
double paymentfrompresentvalue(double presentvalue, double j, std::int32_t m, std::int32_t n);
// R = S/s(n,i).
double paymentfromamount(double amount, double j, std::int32_t m, std::int32_t n);

struct payments {
  double periods;       // n = -ln(1 - A*i/R)/ln(1+i); A/R at i = 0
  double full;          // k: the largest whole number of periods with B_k >= 0
  bool final;           // whether a balance B_k > 0 is left after them
  double finalpayment;  // B_k*(1+i), one period after the last full payment
};
// The payments of R that settle a debt A; A*i >= R never settles it, nor
// does a payment or a debt of 0 or less.
payments numberofpayments(double presentvalue, double payment, double j, std::int32_t m);

struct rates {
  double perperiod;  // i
  double nominal;    // m*i
  double effective;  // (1+i)^m - 1
};
// The rate per period at which R*a(n,i) = A, for m payments a year; none
// where no rate from -99.99 % to 10^6 % a period gives it.
std::optional<rates> rate(double presentvalue, double payment, std::int32_t n, std::int32_t m);
// How the search of that rate went: the evaluations of the annuity it took,
// and whether its steps ended before the limit did.
struct ratesearch {
  int evaluations;
  bool converged;
};
ratesearch searchrate(double presentvalue, double payment, std::int32_t n);

// The five keys of a financial calculator: PV*(1+i)^n + PMT*(1+i*tau)*s(n,i)
// + FV = 0, money received positive and paid negative, tau 1 for payments
// at the start of each period and 0 at the end.
enum class unknown { periods = 1, rate = 2, presentvalue = 3, payment = 4, futurevalue = 5 };
struct timevalue {
  bool start = false;  // payments at the start of each period
  std::int32_t m = 1;  // periods a year
  double n = 0;
  double j = 0;  // nominal annual rate, a fraction
  double pv = 0;
  double pmt = 0;
  double fv = 0;
};
// n from the closed form, PV, PMT or FV; the member of the unknown is not
// read. No value that solves the equation is a domain error.
double solvetimevalue(unknown which, timevalue values);
// The rate: none where no rate in the bracket solves the equation.
std::optional<rates> timevaluerate(const timevalue& values);

}  // namespace quantelo::annuities
