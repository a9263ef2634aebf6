// The amortization and sinking fund menu (topic 8): the payment of a debt,
// its schedule, the balance and the split of payments between two periods,
// the deposit of a sinking fund and its schedule.
#include <array>
#include <string_view>

#include "app/schedule.h"
#include "app/topicmenu.h"
#include "formula/amortization.h"
#include "formula/annuities.h"

namespace quantelo::topic {

namespace {

// The debt or the amount, then the rate, the payments a year and the
// periods, each checked once its answer completes a condition.
amortization::term askterm(calculation& c, std::string_view amountprompt) {
  double amount = c.askamount(amountprompt);
  amortization::checksize(amount);
  double j = c.askrate("Nominal rate, per cent a year?: ");
  std::int32_t m = c.askcount("Payments a year?: ");
  annuities::checkperiodsayear(m);
  annuities::checkrate(j, m);
  std::int32_t n = c.askcount("Number of periods?: ");
  amortization::checkperiods(n);
  return {amount, j, m, n};
}

constexpr std::string_view debtprompt = "Debt?: ";
constexpr std::string_view fundprompt = "Amount to accumulate?: ";

void payment(calculation& c) {
  amortization::term t = askterm(c, debtprompt);
  c.results(4);
  amortization::paymentsummary s = amortization::payment(t);
  c.showcents("Payment R:", s.payment);
  c.showcents("Last payment:", s.last);
  c.showcents("Total paid:", s.total);
  c.showcents("Total interest:", s.interest);
  c.finish();
}

constexpr schedulelayout amortizationlayout = {
    {"Period", "Payment", "Interest", "Principal", "Balance"}};
static_assert(fits(amortizationlayout));

void amortizationschedule(calculation& c) {
  amortization::term t = askterm(c, debtprompt);
  amortization::amortizationrows rows(t);
  showschedule(c, amortizationlayout, rows);
}

void outstanding(calculation& c) {
  amortization::term t = askterm(c, debtprompt);
  std::int32_t k1 = c.askcount("First period k1?: ");
  amortization::checkfirst(k1, t.n);
  std::int32_t k2 = c.askcount("Last period k2?: ");
  amortization::checklast(k1, k2, t.n);
  c.results(4);
  amortization::split s = amortization::outstanding(t, k1, k2);
  c.showcents("Balance after k2:", s.balance);
  c.showamount("Balance A(1+i)^k2-R*s:", s.retrospective);
  c.showcents("Interest, k1 to k2:", s.interest);
  c.showcents("Principal, k1 to k2:", s.principal);
  c.finish();
}

void deposit(calculation& c) {
  amortization::term t = askterm(c, fundprompt);
  c.results(2);
  amortization::depositsummary s = amortization::deposit(t);
  c.showcents("Deposit D:", s.deposit);
  c.showcents("Last deposit:", s.last);
  c.finish();
}

constexpr schedulelayout sinkingfundlayout = {
    {"Period", "Deposit", "Interest", "Increase", "Fund"}};
static_assert(fits(sinkingfundlayout));

void sinkingfundschedule(calculation& c) {
  amortization::term t = askterm(c, fundprompt);
  amortization::sinkingfundrows rows(t);
  showschedule(c, sinkingfundlayout, rows);
}

constexpr std::array<choice, 5> choices = {{
    {"AMORTIZATION PAYMENT", "amortization payment", payment},
    {"AMORTIZATION SCHEDULE", "amortization schedule", amortizationschedule},
    {"OUTSTANDING BALANCE AND SPLIT OF PAYMENTS", "outstanding balance", outstanding},
    {"SINKING FUND DEPOSIT", "sinking fund deposit", deposit},
    {"SINKING FUND SCHEDULE", "sinking fund schedule", sinkingfundschedule},
}};

constexpr std::array<std::string_view, 18> formulas = {{
    "I := .01*Rate/M; N periods; payments at the end",
    "S(N,I) := ((1+I)^N - 1)/I;  A(N,I) := (1 - (1+I)^-N)/I",
    "Every amount in cents, rounded once, halves away from 0",
    "",
    "R := Debt/A(N,I), to the cent",
    "Interest(K) := Balance(K-1)*I, to the cent",
    "Principal(K) := R - Interest(K)",
    "Last payment := Balance + its interest; balance 0.00",
    "  at period N, or where R would repay the balance",
    "",
    "Balance(K2) := Debt*(1+I)^K2 - R*S(K2,I)",
    "Interest, principal K1 to K2: sums of the schedule",
    "",
    "D := Amount/S(N,I), to the cent",
    "Interest(K) := Fund(K-1)*I, to the cent",
    "Increase(K) := D + Interest(K)",
    "Last deposit := what makes the fund the amount",
    "  at period N, or where D would reach it",
}};

constexpr menu screen = {"amortization menu", "AMORTIZATION AND SINKING FUNDS", choices, formulas};
static_assert(fits(screen));

}  // namespace

void amortizationmenu(const context& c) { runmenu(c, screen); }

}  // namespace quantelo::topic
