#include "formula/generalannuity.h"

#include <cmath>

#include "console/domainerrors.h"
#include "console/elementary.h"
#include "console/realarith.h"
#include "console/runerror.h"
#include "formula/annuityfactors.h"

namespace quantelo::generalannuity {

using console::extended;
using console::fpwatch;
using namespace annuityfactors;

namespace {

// The rate per payment period as the annuity factors take it: i' and
// ln(1+i') = (m/p)*ln(1 + j/m), which is exact in m/p where i' itself is
// already rounded; zero where j is.
periodrate paymentrate(terms t) {
  checkconversions(t.m);
  checkrate(t.j, t.m);
  checkpaymentsayear(t.p);
  extended log1pi = el::log1p(extended{t.j} / t.m) * t.m / t.p;
  return {el::expm1(log1pi), log1pi, t.j == 0};
}

// n = p*t, whole and at least 1 (checkterm).
extended paymentcount(terms t) {
  checkterm(t.p, t.years);
  return extended(t.p) * t.years;
}

}  // namespace

void checkconversions(std::int32_t m) {
  if (m < 1) throw console::runerror(console::err::conversions);
}

void checkrate(double j, std::int32_t m) {
  checkconversions(m);
  if (!(extended{j} / m > -1)) throw console::runerror(console::err::rateperperiod);
}

void checkpaymentsayear(std::int32_t p) {
  if (p < 1) throw console::runerror(console::err::periodsayear);
}

void checkterm(std::int32_t p, double years) {
  checkpaymentsayear(p);
  // p*t exactly: the double nearest it and what that rounding left out.
  double n = static_cast<double>(p) * years;
  bool whole = std::isfinite(n) && std::fma(static_cast<double>(p), years, -n) == 0 &&
               std::floor(n) == n && n >= 1;
  if (!whole) throw console::runerror(console::err::paymentsinterm);
}

double rateperpayment(terms t) {
  fpwatch watch(t.j);
  return watch.result(paymentrate(t).i);
}

values amountandvalue(double payment, terms t) {
  fpwatch watch(payment, t.j, t.years);
  periodrate r = paymentrate(t);
  extended n = paymentcount(t);
  extended amount = payment * amountfactor(r, n);
  extended value = payment * presentfactor(r, n);
  return {watch.result(amount), watch.result(value), watch.result(amount * (1 + r.i)),
          watch.result(value * (1 + r.i))};
}

// The payments as A*i'/(1 - v^n) and S*i'/((1+i')^n - 1), so that no
// factor beyond the range stands before a tiny payment; divided by 1+i'
// for the annuity due.
payments paymentsfrompresentvalue(double presentvalue, terms t) {
  fpwatch watch(presentvalue, t.j, t.years);
  periodrate r = paymentrate(t);
  extended n = paymentcount(t);
  extended ordinary = r.zero ? presentvalue / n : presentvalue * r.i / -el::expm1(-(n * r.log1pi));
  return {watch.result(ordinary), watch.result(ordinary / (1 + r.i))};
}

payments paymentsfromamount(double amount, terms t) {
  fpwatch watch(amount, t.j, t.years);
  periodrate r = paymentrate(t);
  extended n = paymentcount(t);
  extended ordinary = r.zero ? amount / n : amount * r.i / el::expm1(n * r.log1pi);
  return {watch.result(ordinary), watch.result(ordinary / (1 + r.i))};
}

}  // namespace quantelo::generalannuity
