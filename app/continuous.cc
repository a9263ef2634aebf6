// The continuous and discrete menu (topic 7): the force of interest of a
// nominal rate, continuous compounding, the continuous annuity, and the
// amounts of discrete compounding beside the continuous one.
#include <array>
#include <string_view>

#include "app/growthquestions.h"
#include "app/topicmenu.h"
#include "formula/compound.h"
#include "formula/continuous.h"

namespace quantelo::topic {

namespace {

void forceofinterest(calculation& c) {
  growth::nominalrate r = growth::asknominal(c);
  static constexpr std::array<std::string_view, continuous::nominalconversions.size()> labels = {
      "Nominal, m = 1, %:", "Nominal, m = 2, %:", "Nominal, m = 4, %:", "Nominal, m = 12, %:",
      "Nominal, m = 365, %:"};
  c.results(2 + static_cast<std::int32_t>(labels.size()));
  continuous::forceofinterest result = continuous::force(r.j, r.m);
  c.showrate("Effective annual rate, %:", result.effective);
  c.showrate("Force of interest, %:", result.force);
  for (std::size_t k = 0; k < labels.size(); ++k) c.showrate(labels[k], result.nominal[k]);
  c.finish();
}

void compounding(calculation& c) {
  double p = c.askamount(growth::principalprompt);
  double delta = c.askrate(growth::forceprompt);
  double t = c.askamount(growth::yearsprompt);
  c.results(3);
  continuous::compounding result = continuous::compounded(p, delta, t);
  c.showamount("Amount:", result.amount);
  c.showamount("Interest:", result.interest);
  c.showamount("Present value of P:", result.presentvalue);
  c.finish();
}

void annuity(calculation& c) {
  double r = c.askamount("Payment a year?: ");
  double delta = c.askrate(growth::forceprompt);
  double t = c.askamount(growth::yearsprompt);
  c.results(2);
  continuous::annuity result = continuous::continuousannuity(r, delta, t);
  c.showamount("Present value:", result.presentvalue);
  c.showamount("Amount:", result.amount);
  c.finish();
}

void discretecontinuous(calculation& c) {
  double p = c.askamount(growth::principalprompt);
  double j = c.askrate(growth::nominalprompt);
  compound::checkrate(j, 1);
  double t = c.askamount(growth::yearsprompt);
  static constexpr std::array<std::string_view, continuous::discreteconversions.size()> labels = {
      "Once a year:",      "Twice a year:",    "4 times a year:",
      "12 times a year:", "52 times a year:", "365 times a year:"};
  c.results(1 + static_cast<std::int32_t>(labels.size()));
  continuous::comparison result = continuous::compare(p, j, t);
  for (std::size_t k = 0; k < labels.size(); ++k) c.showamount(labels[k], result.discrete[k]);
  c.showamount("Continuously:", result.continuous);
  c.finish();
}

constexpr std::array<choice, 4> choices = {{
    {"FORCE OF INTEREST AND EFFECTIVE RATE", "force of interest", forceofinterest},
    {"CONTINUOUS COMPOUNDING", "continuous compounding", compounding},
    {"CONTINUOUS ANNUITY", "continuous annuity", annuity},
    {"DISCRETE AGAINST CONTINUOUS", "discrete against continuous", discretecontinuous},
}};

constexpr std::array<std::string_view, 14> formulas = {{
    "J: .01*Rate a year, M: conversions a year, T: years",
    "D: .01*force of interest a year",
    "",
    "Effective := (1 + J/M)^M - 1",
    "D := M*LN(1 + J/M)",
    "Nominal, K a year := K*(EXP(D/K) - 1)",
    "",
    "Amount := Principal*EXP(D*T)",
    "Present := Principal*EXP(-D*T)",
    "",
    "Annuity present := R*(1 - EXP(-D*T))/D  (R*T at D = 0)",
    "Annuity amount := R*(EXP(D*T) - 1)/D  (R*T at D = 0)",
    "",
    "Discrete := Principal*(1 + J/M)^(M*T);  at D = J",
}};

constexpr menu screen = {"continuous and discrete menu", "CONTINUOUS AND DISCRETE", choices, formulas};
static_assert(fits(screen));

}  // namespace

void continuousmenu(const context& c) { runmenu(c, screen); }

}  // namespace quantelo::topic
