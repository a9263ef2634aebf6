// The advanced calculations menu (topic 14): the annual percentage rate of
// a loan with fees, a loan with a balloon payment, a growing annuity, and
// the dated cash flows (app/datedflows.h).
#include <array>
#include <optional>
#include <string_view>

#include "app/datedflows.h"
#include "app/topicmenu.h"
#include "formula/advanced.h"
#include "formula/amortization.h"
#include "formula/annuities.h"

namespace quantelo::topic {

namespace {

constexpr std::string_view loanprompt = "Loan L?: ";
constexpr std::string_view rateprompt = "Nominal rate, per cent a year?: ";
constexpr std::string_view paymentsprompt = "Number of payments n?: ";

// The rate and the payments a year, checked once m completes them.
struct yearly {
  double j;
  std::int32_t m;
};

yearly askyearly(calculation& c, std::string_view conversionsprompt) {
  double j = c.askrate(rateprompt);
  std::int32_t m = c.askcount(conversionsprompt);
  annuities::checkperiodsayear(m);
  annuities::checkrate(j, m);
  return {j, m};
}

void annualpercentagerate(calculation& c) {
  double amount = c.askamount(loanprompt);
  advanced::checkloan(amount);
  double fees = c.askamount("Fees paid at the start?: ");
  advanced::checkfees(amount, fees);
  yearly y = askyearly(c, "Payments a year?: ");
  std::int32_t n = c.askcount(paymentsprompt);
  annuities::checkperiods(n);
  c.during("computing the results");
  advanced::disclosure d = advanced::annualpercentagerate({amount, y.j, y.m, n}, fees);
  if (!d.rates) {
    c.norate();
    return;
  }
  c.results(6);
  c.showcents("Payment R:", d.payment);
  c.showcents("Amount financed L - fees:", d.financed);
  c.showcents("Finance charge:", d.charge);
  c.showcents("Total of payments n*R:", d.total);
  c.showrate("APR, % a year:", d.rates->nominal);
  c.showrate("Effective rate, % a year:", d.rates->effective);
  c.finish();
}

void balloonloan(calculation& c) {
  double amount = c.askamount(loanprompt);
  advanced::checkloan(amount);
  yearly y = askyearly(c, "Payments a year?: ");
  std::int32_t n = c.askcount(paymentsprompt);
  amortization::checkperiods(n);
  double balloon = c.askamount("Balloon B, due with the last?: ");
  advanced::checkballoon(amount, y.j, y.m, n, balloon);
  c.results(2);
  advanced::balloonloan b = advanced::balloon({amount, y.j, y.m, n}, balloon);
  c.showcents("Payment R:", b.payment);
  c.showcents("Last payment:", b.last);
  c.finish();
}

void growingannuity(calculation& c) {
  double payment = c.askamount("First payment R?: ");
  double g = c.askrate("Growth, per cent per period?: ");
  advanced::checkgrowth(g);
  yearly y = askyearly(c, "Conversions a year?: ");
  std::int32_t n = c.askcount("Number of periods?: ");
  annuities::checkperiods(n);
  c.results(2);
  advanced::growingannuity a = advanced::growing(payment, g, y.j, y.m, n);
  c.showamount("Present value:", a.presentvalue);
  c.showamount("Amount:", a.amount);
  c.finish();
}

constexpr std::array<choice, 4> choices = {{
    {"ANNUAL PERCENTAGE RATE OF A LOAN, FEES", "annual percentage rate", annualpercentagerate},
    {"LOAN WITH A BALLOON PAYMENT", "balloon loan", balloonloan},
    {"GROWING ANNUITY", "growing annuity", growingannuity},
    {"DATED CASH FLOWS: XNPV AND XIRR", "dated cash flows", datedflows},
}};

constexpr std::array<std::string_view, 18> formulas = {{
    "I := .01*Rate/M; N payments at the end of each period",
    "A(N,I) := (1 - (1+I)^-N)/I;  V := 1/(1+I)",
    "Every amount of a loan in cents, halves away from 0",
    "",
    "R := L/A(N,I), to the cent;  Financed := L - Fees",
    "Total := N*R;  Charge := Total - Financed",
    "APR := M*I*, where Financed = R*A(N,I*)",
    "Effective := (1+I*)^M - 1",
    "",
    "R := (L - B*V^N)/A(N,I), to the cent",
    "Last := Balance(N-1) + its interest, about R + B",
    "",
    "G := .01*Growth per period",
    "PV := R*(1 - ((1+G)/(1+I))^N)/(I - G)",
    "S := R*((1+I)^N - (1+G)^N)/(I - G)",
    "At G = I:  PV := N*R/(1+I);  S := N*R*(1+I)^(N-1)",
    "XNPV := Sum of CF(K)/(1+R)^((D(K) - D(0))/365)",
    "XIRR: every R with XNPV = 0; the year is 365 days",
}};

constexpr menu screen = {"advanced menu", "ADVANCED FINANCIAL CALCULATIONS", choices, formulas};
static_assert(fits(screen));

}  // namespace

void advancedmenu(const context& c) { runmenu(c, screen); }

}  // namespace quantelo::topic
