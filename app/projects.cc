// The menu of project evaluation (topic 12): a series of cash flows CF0
// to CFn at the ends of equal periods, its net present value, every
// internal rate of return, the modified internal rate of return and the
// payback periods.
#include <array>
#include <optional>
#include <string_view>

#include "app/flowentry.h"
#include "formula/cashflows.h"

namespace quantelo::topic {

namespace {

constexpr std::string_view computing = "computing the results";

// The rate k per period, checked at its question.
double askk(calculation& c) {
  double k = c.askrate("Rate k, per cent per period?: ");
  cashflows::checkrate(k);
  return k;
}

void netpresentvalue(calculation& c) {
  periodflows series;
  if (!series.ask(c)) return;
  double k = askk(c);
  c.results(4);
  cashflows::presentvalues pv = cashflows::npv(series.flows(), k);
  c.showamount("Net present value:", pv.npv);
  c.showamount("PV of the inflows:", pv.inflows);
  c.showamount("PV of the outflows:", pv.outflows);
  constexpr std::string_view indexlabel = "Profitability index:";
  if (pv.index)
    c.showperiods(indexlabel, *pv.index);
  else
    c.showtext(indexlabel, "none");
  c.finish();
}

void everyrate(calculation& c) {
  periodflows series;
  if (!series.ask(c)) return;
  // How many rows the results take depends on how many rates there are.
  c.during(computing);
  cashflows::everyrate found = cashflows::everyirr(series.flows());
  if (found.count == 0) return c.norate();
  c.results(raterows(found));
  showrates(c, found, "Rates found, % a period:");
  c.finish();
}

void modifiedrate(calculation& c) {
  periodflows series;
  if (!series.ask(c)) return;
  double finance = c.askrate("Finance rate, per cent per period?: ");
  cashflows::checkfinancerate(finance);
  double reinvest = c.askrate("Reinvestment rate, per cent per period?: ");
  cashflows::checkreinvestmentrate(reinvest);
  c.during(computing);
  std::optional<double> m = cashflows::mirr(series.flows(), finance, reinvest);
  if (!m) return c.norate();
  c.results(1);
  c.showrate("MIRR, per cent per period:", *m);
  c.finish();
}

void showpayback(calculation& c, std::string_view label, std::optional<double> periods) {
  if (periods)
    c.showperiods(label, *periods);
  else
    c.showtext(label, "never");
}

void paybackperiods(calculation& c) {
  periodflows series;
  if (!series.ask(c)) return;
  double k = askk(c);
  c.results(2);
  cashflows::paybacks p = cashflows::payback(series.flows(), k);
  showpayback(c, "Payback, periods:", p.plain);
  showpayback(c, "Discounted payback:", p.discounted);
  c.finish();
}

constexpr std::array<choice, 4> choices = {{
    {"NET PRESENT VALUE", "net present value", netpresentvalue},
    {"INTERNAL RATES OF RETURN, EVERY ONE", "internal rates of return", everyrate},
    {"MODIFIED INTERNAL RATE OF RETURN", "modified internal rate of return", modifiedrate},
    {"PAYBACK PERIODS", "payback periods", paybackperiods},
}};

constexpr std::array<std::string_view, 17> formulas = {{
    "CF0, CF1, ..., CFn: the flows at the ends of n periods",
    "K := .01*Rate per period;  V := 1/(1+K)",
    "NPV := CF0 + V*(CF1 + V*(CF2 + ... + V*CFn))",
    "PV(inflows), PV(outflows): the same over CFt>0, CFt<0",
    "Profitability index := PV(inflows)/(-PV(outflows))",
    "",
    "IRR: every R in (-99.99 %, 10^6 %) with NPV(R) = 0,",
    "  bracketed on a grid in ln(1+R), each bracket refined",
    "  unique: the flows change sign once (Descartes), or",
    "  the running sums once, the last not 0 (Norstrom)",
    "",
    "MIRR := (FV(inflows) at the reinvestment rate",
    "         / -PV(outflows) at the finance rate)^(1/n) - 1",
    "",
    "S(t) := CF0 + ... + CFt;  t: the first with S >= 0 after",
    "Payback := (t-1) + (-S(t-1))/CFt",
    "Discounted payback: the same with CFt*V^t for CFt",
}};

constexpr menu screen = {"project menu", "PROJECT EVALUATION", choices, formulas};
static_assert(fits(screen));

}  // namespace

void projectmenu(const context& c) { runmenu(c, screen); }

}  // namespace quantelo::topic
