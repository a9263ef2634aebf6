// The ordinary annuities menu (topic 6): amount, present value, the payment
// from either, the number of payments with the final smaller one, the rate,
// and the five keys of time value of money.
#include <array>
#include <optional>
#include <string_view>

#include "app/topicmenu.h"
#include "formula/annuities.h"

namespace quantelo::topic {

namespace {

constexpr std::string_view paymentprompt = "Payment per period?: ";
constexpr std::string_view rateprompt = "Nominal rate, per cent a year?: ";
constexpr std::string_view conversionsprompt = "Conversions a year?: ";
constexpr std::string_view periodsprompt = "Number of periods?: ";
constexpr std::string_view presentvalueprompt = "Present value?: ";
constexpr std::string_view paymentlabel = "Payment R:";
constexpr std::string_view periodslabel = "Periods n:";
constexpr std::string_view nominallabel = "Nominal rate, % a year:";
constexpr std::string_view perperiodlabel = "Rate per period, %:";

// The rate, the conversions a year and the periods, in this order, each
// checked once its answer completes a condition.
struct term {
  double j;
  std::int32_t m;
  std::int32_t n;
};

term askterm(calculation& c) {
  double j = c.askrate(rateprompt);
  std::int32_t m = c.askcount(conversionsprompt);
  annuities::checkperiodsayear(m);
  annuities::checkrate(j, m);
  std::int32_t n = c.askcount(periodsprompt);
  annuities::checkperiods(n);
  return {j, m, n};
}

// The amount or the present value of the payments, and its interest.
using valueofpayments = annuities::amountandinterest (*)(double, double, std::int32_t,
                                                         std::int32_t);
void paymentsvalue(calculation& c, valueofpayments value, std::string_view valuelabel,
                   std::string_view interestlabel) {
  double r = c.askamount(paymentprompt);
  term t = askterm(c);
  c.results(2);
  annuities::amountandinterest s = value(r, t.j, t.m, t.n);
  c.showamount(valuelabel, s.value);
  c.showamount(interestlabel, s.interest);
  c.finish();
}

void amount(calculation& c) {
  paymentsvalue(c, annuities::amount, "Amount S:", "Interest earned S - n*R:");
}

void presentvalue(calculation& c) {
  paymentsvalue(c, annuities::presentvalue, "Present value A:", "Interest n*R - A:");
}

void paymentfrompresentvalue(calculation& c) {
  double a = c.askamount(presentvalueprompt);
  term t = askterm(c);
  c.results(1);
  c.showamount(paymentlabel, annuities::paymentfrompresentvalue(a, t.j, t.m, t.n));
  c.finish();
}

void paymentfromamount(calculation& c) {
  double s = c.askamount("Amount?: ");
  term t = askterm(c);
  c.results(1);
  c.showamount(paymentlabel, annuities::paymentfromamount(s, t.j, t.m, t.n));
  c.finish();
}

void numberofpayments(calculation& c) {
  double a = c.askamount(presentvalueprompt);
  double r = c.askamount(paymentprompt);
  double j = c.askrate(rateprompt);
  std::int32_t m = c.askcount(conversionsprompt);
  annuities::checkperiodsayear(m);
  annuities::checkrate(j, m);
  annuities::checksettles(a, r, j, m);
  c.results(3);
  annuities::payments p = annuities::numberofpayments(a, r, j, m);
  c.showperiods(periodslabel, p.periods);
  c.showwhole("Full payments k:", p.full);
  if (p.final) {
    c.showamount("Final smaller payment:", p.finalpayment);
  } else {
    c.showtext("Final smaller payment:", "none");
  }
  c.finish();
}

void showrates(calculation& c, const annuities::rates& r) {
  c.showrate(perperiodlabel, r.perperiod);
  c.showrate(nominallabel, r.nominal);
  c.showrate("Effective rate, % a year:", r.effective);
}

void rate(calculation& c) {
  double a = c.askamount(presentvalueprompt);
  double r = c.askamount(paymentprompt);
  std::int32_t n = c.askcount(periodsprompt);
  annuities::checkperiods(n);
  std::int32_t m = c.askcount("Payments a year?: ");
  annuities::checkperiodsayear(m);
  std::optional<annuities::rates> found = annuities::rate(a, r, n, m);
  if (!found) {
    c.norate();
    return;
  }
  c.results(3);
  showrates(c, *found);
  c.finish();
}

// The five keys: the unknown, the timing and the periods a year, then the
// four known values in the order n, rate, PV, PMT, FV.
void timevalue(calculation& c) {
  std::int32_t which = c.askcount("Unknown 1 n 2 rate 3 PV 4 PMT 5 FV?: ");
  annuities::checkunknown(which);
  auto unknown = static_cast<annuities::unknown>(which);
  annuities::timevalue t;
  t.start = c.askyes("Payments at the start? yes/Enter: ");
  t.m = c.askcount("Periods a year?: ");
  annuities::checkperiodsayear(t.m);
  if (unknown != annuities::unknown::periods) t.n = c.askamount("Number of periods n?: ");
  if (unknown != annuities::unknown::rate) {
    t.j = c.askrate(rateprompt);
    annuities::checkrate(t.j, t.m);
  }
  if (unknown != annuities::unknown::presentvalue) t.pv = c.askamount("Present value PV?: ");
  if (unknown != annuities::unknown::payment) t.pmt = c.askamount("Payment PMT?: ");
  if (unknown != annuities::unknown::futurevalue) t.fv = c.askamount("Future value FV?: ");
  if (unknown == annuities::unknown::rate) {
    std::optional<annuities::rates> found = annuities::timevaluerate(t);
    if (!found) {
      c.norate();
      return;
    }
    c.results(2);
    c.showrate(nominallabel, found->nominal);
    c.showrate(perperiodlabel, found->perperiod);
    c.finish();
    return;
  }
  // Solved before the results, so that values with no solution are
  // reported at the last question.
  double value = annuities::solvetimevalue(unknown, t);
  c.results(1);
  switch (unknown) {
    case annuities::unknown::periods: c.showperiods(periodslabel, value); break;
    case annuities::unknown::presentvalue: c.showamount("Present value PV:", value); break;
    case annuities::unknown::payment: c.showamount("Payment PMT:", value); break;
    default: c.showamount("Future value FV:", value); break;
  }
  c.finish();
}

constexpr std::array<choice, 7> choices = {{
    {"AMOUNT", "amount", amount},
    {"PRESENT VALUE", "present value", presentvalue},
    {"PAYMENT FROM A PRESENT VALUE", "payment from a present value", paymentfrompresentvalue},
    {"PAYMENT FROM AN AMOUNT", "payment from an amount", paymentfromamount},
    {"NUMBER OF PAYMENTS", "number of payments", numberofpayments},
    {"RATE", "rate", rate},
    {"TIME VALUE OF MONEY: ANY ONE OF FIVE", "time value of money", timevalue},
}};

constexpr std::array<std::string_view, 18> formulas = {{
    "I := .01*Rate/M; N periods; payments at the end",
    "S(N,I) := ((1+I)^N - 1)/I;  A(N,I) := (1 - (1+I)^-N)/I",
    "",
    "Amount := R*S(N,I);  Interest := Amount - N*R",
    "PresentValue := R*A(N,I);  Interest := N*R - PresentValue",
    "R := PresentValue/A(N,I);  R := Amount/S(N,I)",
    "",
    "N := -LN(1 - PresentValue*I/R)/LN(1+I)",
    "B(K) := PresentValue*(1+I)^K - R*S(K,I)",
    "K := largest whole number with B(K) >= 0",
    "FinalPayment := B(K)*(1+I), where B(K) > 0",
    "",
    "Rate: R*A(N,I) = PresentValue, by Newton and bisection",
    "",
    "PV*(1+I)^N + PMT*(1+I*T)*S(N,I) + FV = 0, T 1 at start",
    "N := LN((PMT*(1+I*T) - FV*I)/(PMT*(1+I*T) + PV*I))",
    "     /LN(1+I)",
    "At I = 0 the limits: S = A = N, PV + N*PMT + FV = 0",
}};

constexpr menu screen = {"annuity menu", "ORDINARY ANNUITIES CERTAIN", choices, formulas};
static_assert(fits(screen));

}  // namespace

void annuitymenu(const context& c) { runmenu(c, screen); }

}  // namespace quantelo::topic
