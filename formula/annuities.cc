#include "formula/annuities.h"

#include <cmath>

#include "console/elementary.h"
#include "console/realarith.h"
#include "console/runerror.h"
#include "console/domainerrors.h"
#include "formula/annuityfactors.h"
#include "formula/extendedops.h"
#include "formula/solver.h"

namespace quantelo::annuities {

using console::extended;
using console::fpwatch;
using namespace annuityfactors;

namespace {

// ln a(n,i) - ln c and its slope, the function whose root is the rate of an
// annuity: decreasing in i, and free of overflow on the whole bracket,
// where a(n,i) itself ranges from about 1e-4 to 1e4^n. a(n,i) is formed
// first, so that no digits cancel near i = 0; only where (1+i)^-n would
// leave the range is ln a(n,i) = y - ln|i|, e^-y lying far below its last bit.
solver::point logannuity(const extended& i, std::int32_t n, const extended& logc) {
  if (i == 0) return {el::log(extended(n)) - logc, -(extended(n) + 1) / 2};
  extended x = extended(n) * el::log1p(i);
  extended y = -x;
  extended loga = y > 11000 ? y - el::log(-i) : el::log(-el::expm1(y) / i);
  // (ln a)' = (n*v*i/((1+i)^n - 1) - 1)/i; the ratio vanishes at large x.
  extended ratio = x > 11000 ? extended{0} : extended(n) / (1 + i) * i / el::expm1(x);
  return {loga - logc, (ratio - 1) / i};
}

solver::outcome annuityrate(double presentvalue, double payment, std::int32_t n) {
  requireperiods(n);
  if (payment == 0) return {};
  extended c = extended{presentvalue} / payment;
  if (!(c > 0)) return {};
  extended logc = el::log(c);
  return solver::findroot([&](const extended& i) { return logannuity(i, n, logc); });
}

rates ratesof(const extended& i, std::int32_t m) {
  fpwatch watch;
  double perperiod = watch.result(i);
  double nominal = watch.result(i * m);
  double effective = watch.result(el::expm1(extended(m) * el::log1p(i)));
  return {perperiod, nominal, effective};
}

extended startfactor(const periodrate& r, bool start) { return start ? 1 + r.i : extended{1}; }

// R - A*i, where i = j/m, with the products A*j and m*R carried exactly
// (each as its double and the error of that double, by fused multiply-add):
// where the payment barely exceeds the interest, the two nearly cancel.
extended paymentbeyondinterest(double presentvalue, double payment, double j, std::int32_t m) {
  // Products that a double would not hold (whose overflow would be a
  // fault) are taken in extended instead, each rounded once.
  extended paidextended = extended(m) * payment;
  extended owedextended = extended{presentvalue} * j;
  constexpr double limit = 0x1p1000;
  if (!(paidextended < limit && paidextended > -limit && owedextended < limit &&
        owedextended > -limit)) {
    return (paidextended - owedextended) / m;
  }
  double owed = presentvalue * j;
  double owederror = std::fma(presentvalue, j, -owed);
  double paid = m * payment;
  double paiderror = std::fma(static_cast<double>(m), payment, -paid);
  return ((extended{paid} - owed) + (extended{paiderror} - owederror)) / m;
}

// The balance after k payments, B_k = A(1+i)^k - R*s(k,i), as
// A - (R - A*i)s(k,i): A(1+i)^k = A + A*i*s(k,i), and A is the smallest of
// the sizes that could cancel.
extended balance(const periodrate& r, double presentvalue, const extended& beyond,
                 const extended& k) {
  return presentvalue - beyond * amountfactor(r, k);
}

// The time value equation scaled to stay in range on the whole bracket:
// as written below i = 0, where (1+i)^n <= 1 for n >= 0, and divided by
// (1+i)^n above it. Its value and slope in i.
solver::point timevalueequation(const extended& i, const timevalue& t) {
  extended tau = t.start ? extended{1} : extended{0};
  extended q = 1 + i * tau;
  extended n{t.n};
  if (i == 0) {
    // s(n,i) = n + n(n-1)/2*i + ...
    return {t.pv + n * t.pmt + t.fv, t.pv * n + t.pmt * (tau * n + n * (n - 1) / 2)};
  }
  extended l = el::log1p(i);
  if (i < 0) {
    extended g = el::exp(n * l);
    extended s = el::expm1(n * l) / i;
    extended ds = (n * g / (1 + i) - s) / i;
    return {t.pv * g + t.pmt * q * s + t.fv, t.pv * n * g / (1 + i) + t.pmt * (tau * s + q * ds)};
  }
  extended v = el::exp(-(n * l));
  extended a = -el::expm1(-(n * l)) / i;
  extended da = (n * v / (1 + i) - a) / i;
  return {t.pv + t.pmt * q * a + t.fv * v, t.pmt * (tau * a + q * da) - t.fv * n * v / (1 + i)};
}

}  // namespace

void checkperiodsayear(std::int32_t m) { requireconversions(m); }
void checkrate(double j, std::int32_t m) {
  fpwatch watch(j);
  perperiod(j, m);
}
void checkperiods(double n) { requireperiods(n); }
void checkdeferment(std::int32_t k) { requiredeferment(k); }

void checkunknown(std::int32_t which) {
  if (which < 1 || which > 5) throw console::runerror(console::err::unknownchoice);
}

amountandinterest amount(double payment, double j, std::int32_t m, std::int32_t n) {
  fpwatch watch(payment, j);
  requireperiods(n);
  periodrate r = perperiod(j, m);
  extended s = payment * amountfactor(r, n);
  return {watch.result(s), watch.result(payment * amountexcess(r, n))};
}

amountandinterest presentvalue(double payment, double j, std::int32_t m, std::int32_t n) {
  fpwatch watch(payment, j);
  requireperiods(n);
  periodrate r = perperiod(j, m);
  extended a = payment * presentfactor(r, n);
  return {watch.result(a), watch.result(payment * presentshortfall(r, n))};
}

double paymentfrompresentvalue(double presentvalue, double j, std::int32_t m, std::int32_t n) {
  fpwatch watch(presentvalue, j);
  requireperiods(n);
  periodrate r = perperiod(j, m);
  // A*i/(1 - v^n) rather than A/a(n,i): a(n,i) may leave the range where
  // the payment itself is tiny.
  if (r.zero) return watch.result(presentvalue / extended(n));
  return watch.result(presentvalue * r.i / -el::expm1(-(extended(n) * r.log1pi)));
}

double paymentfromamount(double amount, double j, std::int32_t m, std::int32_t n) {
  fpwatch watch(amount, j);
  requireperiods(n);
  periodrate r = perperiod(j, m);
  // S*i/((1+i)^n - 1) rather than S/s(n,i), for the same reason.
  if (r.zero) return watch.result(amount / extended(n));
  return watch.result(amount * r.i / el::expm1(extended(n) * r.log1pi));
}

void checksettles(double presentvalue, double payment, double j, std::int32_t m) {
  fpwatch watch(presentvalue, payment, j);
  perperiod(j, m);
  if (!(paymentbeyondinterest(presentvalue, payment, j, m) > 0) || !(presentvalue > 0) ||
      !(payment > 0)) {
    throw console::runerror(console::err::neversettled);
  }
}

payments numberofpayments(double presentvalue, double payment, double j, std::int32_t m) {
  checksettles(presentvalue, payment, j, m);
  fpwatch watch(presentvalue, payment, j);
  periodrate r = perperiod(j, m);
  extended beyond = paymentbeyondinterest(presentvalue, payment, j, m);
  // n = -ln(1 - A*i/R)/ln(1+i): through log1p where A*i/R is small, else
  // as -ln((R - A*i)/R)/ln(1+i), R - A*i carried exactly.
  extended owedpart = presentvalue * r.i / payment;
  extended n = r.zero          ? presentvalue / extended{payment}
               : owedpart < 0.5 ? -el::log1p(-owedpart) / r.log1pi
                                : -el::log(beyond / payment) / r.log1pi;
  double periods = watch.result(n);
  // k from the balances themselves, around the whole part of n.
  auto left = [&](const extended& k) { return balance(r, presentvalue, beyond, k); };
  extended k = console::nearestwhole(periods);
  if (k > n) k = k - 1;
  for (int step = 0; step < 2 && k > 0 && left(k) < 0; step++) k = k - 1;
  for (int step = 0; step < 2 && !(left(k + 1) < 0); step++) k = k + 1;
  extended last = left(k);
  payments p{periods, watch.result(k), last > 0, 0};
  if (p.final) p.finalpayment = watch.result(last * (1 + r.i));
  return p;
}

std::optional<rates> rate(double presentvalue, double payment, std::int32_t n, std::int32_t m) {
  requireconversions(m);
  solver::outcome found = annuityrate(presentvalue, payment, n);
  if (!found.root) return std::nullopt;
  return ratesof(*found.root, m);
}

ratesearch searchrate(double presentvalue, double payment, std::int32_t n) {
  solver::outcome found = annuityrate(presentvalue, payment, n);
  return {found.evaluations, found.converged};
}

double solvetimevalue(unknown which, timevalue t) {
  fpwatch watch(t.n, t.j, t.pv, t.pmt, t.fv);
  periodrate r = perperiod(t.j, t.m);
  extended q = startfactor(r, t.start);
  extended n{t.n};
  auto nosolution = [] { return console::runerror(console::err::nounknown); };
  switch (which) {
    case unknown::periods: {
      if (r.zero) {
        if (t.pmt == 0) throw nosolution();
        return watch.result(-(t.pv + extended{t.fv}) / t.pmt);
      }
      // (1+i)^n = (PMT*q - FV*i)/(PMT*q + PV*i) = 1 - i(PV+FV)/(PMT*q + PV*i).
      extended denominator = t.pmt * q + t.pv * r.i;
      if (denominator == 0) throw nosolution();
      // Near 1 through log1p of the change, elsewhere the ratio itself.
      extended change = -(r.i * (t.pv + extended{t.fv})) / denominator;
      if (change < 0.5 && change > -0.5) return watch.result(el::log1p(change) / r.log1pi);
      extended ratio = (t.pmt * q - t.fv * r.i) / denominator;
      if (!(ratio > 0)) throw nosolution();
      return watch.result(el::log(ratio) / r.log1pi);
    }
    case unknown::presentvalue:
      return watch.result(-(t.pmt * q * presentfactor(r, n) + t.fv * discount(r, n)));
    case unknown::payment: {
      extended factor = q * presentfactor(r, n);
      if (factor == 0) throw nosolution();
      return watch.result(-(t.pv + t.fv * discount(r, n)) / factor);
    }
    case unknown::futurevalue:
      return watch.result(-(t.pv * growth(r, n) + t.pmt * q * amountfactor(r, n)));
    case unknown::rate: break;
  }
  throw nosolution();
}

std::optional<rates> timevaluerate(const timevalue& t) {
  requireconversions(t.m);
  if (t.n == 0) return std::nullopt;
  auto equation = [&](const extended& i) { return timevalueequation(i, t); };
  extended lo = solver::lowestrate;
  extended hi = solver::highestrate;
  // Where the ends agree in sign, the first of eight parts of the bracket
  // (on the scale of ln(1+i)) whose ends differ holds the root searched.
  if ((equation(lo).value < 0) == (equation(hi).value < 0)) {
    extended from = el::log1p(lo), width = (el::log1p(hi) - from) / 8;
    extended previous = lo;
    bool found = false;
    for (int part = 1; part <= 8 && !found; part++) {
      extended next = part == 8 ? hi : el::expm1(from + width * part);
      found = (equation(previous).value < 0) != (equation(next).value < 0);
      if (!found) previous = next;
      else hi = next;
    }
    if (!found) return std::nullopt;
    lo = previous;
  }
  solver::outcome root = solver::findroot(equation, lo, hi);
  if (!root.root) return std::nullopt;
  return ratesof(*root.root, t.m);
}

}  // namespace quantelo::annuities
