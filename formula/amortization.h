// Amortization and sinking funds: a debt repaid, or an amount built up, by
// level payments at the end of each period, at a nominal rate j a year
// converted m times a year with m payments a year (i = j/m), and their
// schedules row by row as lenders round them: every amount in whole
// cents, each rounded once, halves away from zero.
//
// Amortization: the payment R = A/a(n,i) to the cent; each period's
// interest the balance times i, to the cent; the principal repaid the
// payment less the interest. The schedule ends at the first payment that
// would bring the balance to 0 or below, or at period n: that last
// payment is the balance left plus its interest, and the balance ends at
// 0.00. The balance starts at the debt to the cent.
//
// Sinking fund: the deposit D = S/s(n,i) to the cent; each period's
// interest the fund times i, to the cent; the increase the deposit plus
// the interest. The schedule ends at the first deposit that would bring
// the fund to S or beyond, or at period n: that last deposit is what
// brings the fund to exactly S (to the cent).
#pragma once

#include <cstdint>

#include "formula/schedule.h"

namespace quantelo::amortization {

// The domain checks, for a menu to make right after the answer that
// completes each condition: a debt or an amount above 0.00 and below
// 10^15 to the cent; 1 to 9999 periods; 1 <= k1 <= k2 <= n.
void checksize(double amount);
void checkperiods(std::int32_t n);
void checkfirst(std::int32_t k1, std::int32_t n);
void checklast(std::int32_t k1, std::int32_t k2, std::int32_t n);

// A debt A (or an amount to accumulate S) at j a year, m payments a year,
// over n periods; checked as above, with annuities::checkperiodsayear and
// annuities::checkrate for m and j.
struct term {
  double amount;
  double j;
  std::int32_t m;
  std::int32_t n;
};

// Period, payment, interest, principal repaid, balance.
class amortizationrows final : public schedule::rows {
 public:
  explicit amortizationrows(const term& t);
  std::int64_t payment() const { return payment_; }
  void rewind() override;
  bool next(schedule::row& into) override;

 private:
  term term_;
  std::int64_t opening_;
  std::int64_t payment_;
  std::int64_t balance_ = 0;
  std::int32_t period_ = 0;
  bool settled_ = false;
};

// Period, deposit, interest earned, increase in the fund, fund.
class sinkingfundrows final : public schedule::rows {
 public:
  explicit sinkingfundrows(const term& t);
  std::int64_t deposit() const { return deposit_; }
  void rewind() override;
  bool next(schedule::row& into) override;

 private:
  term term_;
  std::int64_t target_;
  std::int64_t deposit_;
  std::int64_t fund_ = 0;
  std::int32_t period_ = 0;
  bool reached_ = false;
};

// The payment, the last payment, the total paid and the total interest,
// in cents.
struct paymentsummary {
  std::int64_t payment;
  std::int64_t last;
  std::int64_t total;
  std::int64_t interest;
};
paymentsummary payment(const term& t);

// The balance after k2 payments from the schedule; the balance by the
// retrospective formula A(1+i)^k2 - R*s(k2,i) with the payment R to the
// cent; the interest and the principal of payments k1 to k2 (column sums
// of the schedule, positive).
struct split {
  std::int64_t balance;
  double retrospective;
  std::int64_t interest;
  std::int64_t principal;
};
split outstanding(const term& t, std::int32_t k1, std::int32_t k2);

// The deposit and the last deposit, in cents.
struct depositsummary {
  std::int64_t deposit;
  std::int64_t last;
};
depositsummary deposit(const term& t);

}  // namespace quantelo::amortization
