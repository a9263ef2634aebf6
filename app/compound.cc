// The compound interest menu (topic 5): the compound amount, the present
// value, effective and nominal rates, the time and the rate, at a nominal
// rate converted m times a year over any real number of years.
#include <array>
#include <string_view>

#include "app/growthquestions.h"
#include "app/topicmenu.h"
#include "formula/compound.h"

namespace quantelo::topic {

namespace {

void compoundamount(calculation& c) {
  double p = c.askamount(growth::principalprompt);
  growth::nominalrate r = growth::asknominal(c);
  double t = c.askamount(growth::yearsprompt);
  c.results(2);
  compound::compoundamount result = compound::amount(p, r.j, r.m, t);
  c.showamount("Compound amount:", result.amount);
  c.showamount("Compound interest:", result.interest);
  c.finish();
}

void presentvalue(calculation& c) {
  double s = c.askamount(growth::amountprompt);
  growth::nominalrate r = growth::asknominal(c);
  double t = c.askamount(growth::yearsprompt);
  c.results(2);
  compound::presentvalue result = compound::present(s, r.j, r.m, t);
  c.showamount("Present value:", result.value);
  c.showamount("Compound discount:", result.discount);
  c.finish();
}

void equivalentrates(calculation& c) {
  growth::nominalrate r = growth::asknominal(c);
  std::int32_t m2 = growth::askconversions(c, "Conversions a year, new rate?: ");
  c.results(2);
  compound::equivalentrates result = compound::equivalent(r.j, r.m, m2);
  c.showrate("Effective annual rate, %:", result.effective);
  c.showrate("Equivalent nominal, %:", result.nominal);
  c.finish();
}

void time(calculation& c) {
  growth::amounts a = growth::askamounts(c);
  double j = c.askrate(growth::nominalprompt);
  compound::checknonzerorate(j);
  std::int32_t m = growth::askconversions(c, "Conversions a year?: ");
  compound::checkrate(j, m);
  c.results(2);
  compound::term result = compound::time(a.p, a.s, j, m);
  c.showperiods("Number of periods:", result.periods);
  c.showperiods("Years:", result.years);
  c.finish();
}

void rate(calculation& c) {
  growth::amounts a = growth::askamounts(c);
  std::int32_t m = growth::askconversions(c, "Conversions a year?: ");
  double t = c.askamount(growth::yearsprompt);
  compound::checkterm(t);
  c.results(3);
  compound::growthrate result = compound::rate(a.p, a.s, m, t);
  c.showrate("Rate per period, %:", result.perperiod);
  c.showrate("Nominal annual rate, %:", result.nominal);
  c.showrate("Effective annual rate, %:", result.effective);
  c.finish();
}

constexpr std::array<choice, 5> choices = {{
    {"COMPOUND AMOUNT", "compound amount", compoundamount},
    {"PRESENT VALUE", "present value", presentvalue},
    {"EFFECTIVE AND NOMINAL RATES", "effective and nominal rates", equivalentrates},
    {"TIME", "time", time},
    {"RATE", "rate", rate},
}};

constexpr std::array<std::string_view, 13> formulas = {{
    "J: .01*Rate a year, M: conversions a year, T: years",
    "I := J/M;  N := M*T, any real (the exact method)",
    "",
    "Amount := Principal*(1 + I)^N",
    "Interest := Amount - Principal",
    "Present := Amount*(1 + I)^-N",
    "Discount := Amount - Present",
    "",
    "Effective := (1 + I)^M - 1",
    "Nominal := M2*((1 + Effective)^(1/M2) - 1)",
    "",
    "N := LN(Amount/Principal)/LN(1 + I);  Years := N/M",
    "I := (Amount/Principal)^(1/N) - 1",
}};

constexpr menu screen = {"compound interest menu", "COMPOUND INTEREST", choices, formulas};
static_assert(fits(screen));

}  // namespace

void compoundmenu(const context& c) { runmenu(c, screen); }

}  // namespace quantelo::topic
