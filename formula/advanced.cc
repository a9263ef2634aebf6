#include "formula/advanced.h"

#include <cmath>

#include "console/cents.h"
#include "console/domainerrors.h"
#include "console/elementary.h"
#include "console/extendedsign.h"
#include "console/realarith.h"
#include "console/runerror.h"
#include "formula/amortization.h"
#include "formula/annuityfactors.h"

namespace quantelo::advanced {

namespace cents = console::cents;
namespace el = console::elementary;
using console::extended;
using console::fpwatch;
using namespace annuityfactors;

namespace {

[[noreturn]] void outside(int number) { throw console::runerror(number); }

// A count of cents as a double of money, for the rate solver: the ratio of
// two such amounts is all it takes from them.
double money(std::int64_t c) { return static_cast<double>(c) / 100; }

// L - B*v^n, in extended: the part of the loan that the level payments
// repay.
extended levelpart(double loan, const periodrate& r, std::int32_t n, double balloon) {
  if (balloon == 0) return extended{loan};
  return loan - balloon * discount(r, extended(n));
}

// g*m - j, so that (1+g)/(1+i) - 1 = (g*m - j)/(m + j): the product g*m
// is carried exactly (its double and that double's error), since g and i
// cancel where the growth is near the rate. A product that a double would
// not hold is taken in extended, rounded once.
extended growthbeyondrate(double g, double j, std::int32_t m) {
  extended product = extended{g} * m;
  constexpr double limit = 0x1p1000;
  if (!(product < limit && product > -limit)) return product - j;
  double gm = g * m;
  double error = std::fma(g, static_cast<double>(m), -gm);
  return (extended{gm} - j) + error;
}

}  // namespace

void checkloan(double loan) {
  if (!(cents::of(loan) > 0)) outside(console::err::loansize);
}

void checkfees(double loan, double fees) {
  std::int64_t f = cents::of(fees);
  if (f < 0 || f >= cents::of(loan)) outside(console::err::loanfees);
}

void checkballoon(double loan, double j, std::int32_t m, std::int32_t n, double balloon) {
  if (!(balloon >= 0)) outside(console::err::balloon);
  // A discount factor beyond the range makes B*v^n infinite, above the
  // loan, as it is.
  if (console::sign(levelpart(loan, perperiod(j, m), n, balloon)) <= 0)
    outside(console::err::balloon);
}

void checkgrowth(double g) {
  if (!(g > -1)) outside(console::err::annuitygrowth);
}

disclosure annualpercentagerate(const loan& l, double fees) {
  checkloan(l.amount);
  checkfees(l.amount, fees);
  perperiod(l.j, l.m);
  requireperiods(l.n);
  disclosure d{};
  d.payment = cents::of(annuities::paymentfrompresentvalue(l.amount, l.j, l.m, l.n));
  d.financed = cents::difference(cents::of(l.amount), cents::of(fees));
  d.total = cents::roundedproduct(d.payment, static_cast<double>(l.n));
  d.charge = cents::difference(d.total, d.financed);
  d.rates = annuities::rate(money(d.financed), money(d.payment), l.n, l.m);
  return d;
}

balloonloan balloon(const loan& l, double balloon) {
  checkloan(l.amount);
  perperiod(l.j, l.m);
  amortization::checkperiods(l.n);
  checkballoon(l.amount, l.j, l.m, l.n, balloon);
  double amount = l.amount;
  fpwatch watch(amount, balloon);
  periodrate r = perperiod(l.j, l.m);
  extended level = levelpart(l.amount, r, l.n, balloon);
  // (L - B*v^n)*i/(1 - v^n) rather than a quotient by a(n,i), which may
  // leave the range where the payment is tiny.
  extended payment = r.zero ? level / extended(l.n)
                            : level * r.i / -el::expm1(-(extended(l.n) * r.log1pi));
  balloonloan b{cents::of(watch.result(payment)), 0};
  std::int64_t balance = cents::of(l.amount);
  for (std::int32_t k = 1; k < l.n; ++k) {
    std::int64_t interest = cents::interest(balance, l.j, l.m);
    balance = cents::difference(cents::sum(balance, interest), b.payment);
  }
  b.last = cents::sum(balance, cents::interest(balance, l.j, l.m));
  return b;
}

growingannuity growing(double payment, double g, double j, std::int32_t m, std::int32_t n) {
  checkgrowth(g);
  periodrate r = perperiod(j, m);
  requireperiods(n);
  fpwatch watch(payment, g, j);
  // With d = (1+g)/(1+i) - 1, the present value is R*((1+d)^n - 1)/d/(1+i),
  // whose factor ((1+d)^n - 1)/d tends to n as g nears i: through log1p
  // and expm1 it keeps its digits there. Far below the rate, ln(1+d) is
  // the difference of the two logarithms, which then cancel nothing.
  extended d = growthbeyondrate(g, j, m) / (extended(m) + j);
  extended factor(n);
  if (d != 0) {
    extended logratio = d < -0.5 ? el::log1p(extended{g}) - r.log1pi : el::log1p(d);
    factor = el::expm1(extended(n) * logratio) / d;
  }
  extended presentvalue = payment * factor / (1 + r.i);
  extended amount = presentvalue * growth(r, extended(n));
  return {watch.result(presentvalue), watch.result(amount)};
}

}  // namespace quantelo::advanced
