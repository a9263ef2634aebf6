#include "formula/amortization.h"

#include <cmath>

#include "console/cents.h"
#include "console/domainerrors.h"
#include "console/realarith.h"
#include "console/runerror.h"
#include "formula/annuities.h"
#include "formula/annuityfactors.h"

namespace quantelo::amortization {

namespace cents = console::cents;
using console::extended;

void checksize(double amount) {
  if (!(cents::of(amount) > 0)) throw console::runerror(console::err::schedulesize);
}

void checkperiods(std::int32_t n) {
  if (n < 1 || n > schedule::longest) throw console::runerror(console::err::scheduleperiods);
}

void checkfirst(std::int32_t k1, std::int32_t n) {
  if (k1 < 1 || k1 > n) throw console::runerror(console::err::splitperiods);
}

void checklast(std::int32_t k1, std::int32_t k2, std::int32_t n) {
  if (k2 < k1 || k2 > n) throw console::runerror(console::err::splitperiods);
}

amortizationrows::amortizationrows(const term& t)
    : term_(t),
      opening_(cents::of(t.amount)),
      payment_(cents::of(annuities::paymentfrompresentvalue(t.amount, t.j, t.m, t.n))) {
  rewind();
}

void amortizationrows::rewind() {
  balance_ = opening_;
  period_ = 0;
  settled_ = false;
}

bool amortizationrows::next(schedule::row& into) {
  if (settled_ || period_ >= term_.n) return false;
  ++period_;
  std::int64_t interest = cents::interest(balance_, term_.j, term_.m);
  std::int64_t paid = payment_;
  std::int64_t principal = cents::difference(paid, interest);
  if (period_ == term_.n || principal >= balance_) {
    principal = balance_;
    paid = cents::sum(balance_, interest);
    settled_ = true;
  }
  balance_ = cents::difference(balance_, principal);
  into = {period_, {paid, interest, principal, balance_}};
  return true;
}

sinkingfundrows::sinkingfundrows(const term& t)
    : term_(t),
      target_(cents::of(t.amount)),
      deposit_(cents::of(annuities::paymentfromamount(t.amount, t.j, t.m, t.n))) {
  rewind();
}

void sinkingfundrows::rewind() {
  fund_ = 0;
  period_ = 0;
  reached_ = false;
}

bool sinkingfundrows::next(schedule::row& into) {
  if (reached_ || period_ >= term_.n) return false;
  ++period_;
  std::int64_t interest = cents::interest(fund_, term_.j, term_.m);
  std::int64_t before = cents::sum(fund_, interest);
  std::int64_t deposited = deposit_;
  if (period_ == term_.n || cents::sum(before, deposited) >= target_) {
    deposited = cents::difference(target_, before);
    reached_ = true;
  }
  std::int64_t increase = cents::sum(interest, deposited);
  fund_ = cents::sum(fund_, increase);
  into = {period_, {deposited, interest, increase, fund_}};
  return true;
}

paymentsummary payment(const term& t) {
  amortizationrows rows(t);
  paymentsummary s{rows.payment(), 0, 0, 0};
  schedule::row r{};
  while (rows.next(r)) {
    s.last = r.cents[0];
    s.total = cents::sum(s.total, r.cents[0]);
    s.interest = cents::sum(s.interest, r.cents[1]);
  }
  return s;
}

namespace {

// A count of cents as an extended, exactly: below 2^57, in two halves that
// doubles hold exactly.
extended exactly(std::int64_t c) {
  return extended{static_cast<double>(c >> 32)} * 4294967296.0 +
         static_cast<double>(c & 0xffffffff);
}

// A(1+i)^k - R*s(k,i) as A - (R - A*i)*s(k,i): A(1+i)^k = A + A*i*s(k,i),
// and R - A*i, where the two nearly cancel over a long term, is formed
// from the product A*j carried exactly (its double and that double's
// error, by fused multiply-add).
double retrospective(term t, std::int64_t paymentcents, std::int32_t k) {
  console::fpwatch watch(t.amount, t.j);
  annuityfactors::periodrate r = annuityfactors::perperiod(t.j, t.m);
  double owed = t.amount * t.j;
  double owederror = std::fma(t.amount, t.j, -owed);
  extended interest = (extended{owed} + owederror) / t.m;
  extended beyond = exactly(paymentcents) / 100 - interest;
  return watch.result(t.amount - beyond * annuityfactors::amountfactor(r, k));
}

}  // namespace

split outstanding(const term& t, std::int32_t k1, std::int32_t k2) {
  amortizationrows rows(t);
  split s{0, retrospective(t, rows.payment(), k2), 0, 0};
  schedule::row r{};
  while (rows.next(r) && r.period <= k2) {
    s.balance = r.cents[3];
    if (r.period < k1) continue;
    s.interest = cents::sum(s.interest, r.cents[1]);
    s.principal = cents::sum(s.principal, r.cents[2]);
  }
  return s;
}

depositsummary deposit(const term& t) {
  sinkingfundrows rows(t);
  depositsummary s{rows.deposit(), 0};
  schedule::row r{};
  while (rows.next(r)) s.last = r.cents[0];
  return s;
}

}  // namespace quantelo::amortization
