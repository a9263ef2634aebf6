// Sessions of the annuity menus (topics 6 and 10) through the real program
// with --all-topics: the dialogue order, the rows, the colours and the
// result fields of every calculation, the no-rate notice, and one row per
// domain error. The expected values are published worked examples (the
// source is named in each row) or, where a row says "exact", the exact
// model's value rounded to the decimals shown.
#include <gtest/gtest.h>

#include <mpfr.h>

#include <cmath>
#include <string>
#include <vector>

#include "screenbytes.h"
#include "session.h"
#include "testsupport/exactannuities.h"
#include "topicscreen.h"

namespace {

using namespace screenbytes;
using exactannuities::real;
using topicscreen::result;

const topicscreen::topicmenu annuities = {6,
                                          "ORDINARY ANNUITIES CERTAIN",
                                          {"AMOUNT", "PRESENT VALUE", "PAYMENT FROM A PRESENT VALUE",
                                           "PAYMENT FROM AN AMOUNT", "NUMBER OF PAYMENTS", "RATE",
                                           "TIME VALUE OF MONEY: ANY ONE OF FIVE"}};
const topicscreen::topicmenu due = {10,
                                    "ANNUITIES DUE, DEFERRED, PERPETUITIES",
                                    {"ANNUITY DUE", "PAYMENT OF AN ANNUITY DUE", "DEFERRED ANNUITY",
                                     "PERPETUITIES"}};

const std::string payment = "Payment per period?: ";
const std::string rate = "Nominal rate, per cent a year?: ";
const std::string conversions = "Conversions a year?: ";
const std::string periods = "Number of periods?: ";
const std::string present = "Present value?: ";
const std::string unknown = "Unknown 1 n 2 rate 3 PV 4 PMT 5 FV?: ";
const std::string start = "Payments at the start? yes/Enter: ";
const std::string peryear = "Periods a year?: ";

// The exact model's value with the given decimals, halves away from zero,
// as the program shows it.
std::string exactshown(const exactannuities::outcome& o, std::size_t k, int decimals) {
  EXPECT_EQ(o.error, 0);
  if (k >= o.results.size()) return "(no result)";
  real scaled = o.results[k] * real(std::pow(10.0, decimals));
  mpfr_round(scaled.get(), scaled.get());
  char text[80];
  mpfr_snprintf(text, sizeof text, "%.*Rf", decimals,
                (scaled / real(std::pow(10.0, decimals))).get());
  return text;
}

double fraction(double percent) { return percent * 0.01; }

struct sessioncase {
  const char* name;
  const topicscreen::topicmenu* menu;
  int choice;
  std::vector<std::string> answers;
  std::vector<std::string> prompts;
  std::vector<result> results;
};

std::vector<sessioncase> cases() {
  return {
      // assignmentexpert.com, financial math question 171432: 1000 a month
      // at 6 % monthly for 2 years amount to 25,431.96.
      {"Amount", &annuities, 1, {"1000", "6", "12", "24"}, {payment, rate, conversions, periods},
       {{"Amount S:", "25431.96"}, {"Interest earned S - n*R:", "1431.96"}}},
      // HP 39gII user's guide, Finance app: 300 a month for 60 months at
      // 5.5 % is a loan of 15,705.85.
      {"PresentValue", &annuities, 2, {"300", "5.5", "12", "60"}, {payment, rate, conversions, periods},
       {{"Present value A:", "15705.85"}, {"Interest n*R - A:", "2294.15"}}},
      // HP 10bII+ user's guide, table 1-12: 14,000 over 360 months at 10 %
      // is paid by 122.86 a month.
      {"PaymentFromPresentValue", &annuities, 3, {"14000", "10", "12", "360"},
       {present, rate, conversions, periods}, {{"Payment R:", "122.86"}}},
      // algebra.com, solution 641396: 20,000 after 9 years at 10 %
      // quarterly takes 349.03 a quarter.
      {"PaymentFromAmount", &annuities, 4, {"20000", "10", "4", "36"},
       {"Amount?: ", rate, conversions, periods}, {{"Payment R:", "349.03"}}},
      // algebra.com, question 342070: 525 at 18 % paid by 15 a month takes
      // 50.0006616 payments, "50 payments, with just a few cents extra".
      {"NumberOfPayments", &annuities, 5, {"525", "15", "18", "12"},
       {present, payment, rate, conversions},
       {{"Periods n:", "50.0007"},
        {"Full payments k:", "50"},
        {"Final smaller payment:",
         exactshown(exactannuities::numberofpayments(525, 15, fraction(18), 12), 2, 2)}}},
      // jiskha.com, 2011-06-19: 3,500 repaid by 20 payments of 196, "the
      // interest per period is 1.1045%"; the nominal and effective rates exact.
      {"Rate", &annuities, 6, {"3500", "196", "20", "12"},
       {present, payment, periods, "Payments a year?: "},
       {{"Rate per period, %:", "1.1045"},
        {"Nominal rate, % a year:", ""},
        {"Effective rate, % a year:", ""}}},
      // HP 39gII user's guide, Finance app: 16,500 over 60 months at 5.5 %,
      // PMT = -315.17 (money paid out is negative).
      {"TimeValuePayment", &annuities, 7, {"4", "", "12", "60", "5.5", "16500", "0"},
       {unknown, start, peryear, "Number of periods n?: ", rate, "Present value PV?: ",
        "Future value FV?: "},
       {{"Payment PMT:", "-315.17"}}},
      // The same loan paid at the start of each month: PMT exact.
      {"TimeValuePaymentAtStart", &annuities, 7, {"4", "yes", "12", "60", "5.5", "16500", "0"},
       {unknown, start, peryear, "Number of periods n?: ", rate, "Present value PV?: ",
        "Future value FV?: "},
       {{"Payment PMT:", exactshown(exactannuities::solvetimevalue(
                                        4, {true, 12, 60, fraction(5.5), 16500, 0, 0}),
                                    0, 2)}}},
      // The rate back from that payment: the root of 315.17*a(60,i) =
      // 16,500, exact.
      {"TimeValueRate", &annuities, 7, {"2", "", "12", "60", "16500", "-315.17", "0"},
       {unknown, start, peryear, "Number of periods n?: ", "Present value PV?: ", "Payment PMT?: ",
        "Future value FV?: "},
       {{"Nominal rate, % a year:", ""}, {"Rate per period, %:", ""}}},
      // TI-83/84 Finance application guide (Prentice Hall): 1000 for 60
      // months at 5.25 % grows to 1299.43.
      {"TimeValueFutureValue", &annuities, 7, {"5", "", "12", "60", "5.25", "-1000", "0"},
       {unknown, start, peryear, "Number of periods n?: ", rate, "Present value PV?: ",
        "Payment PMT?: "},
       {{"Future value FV:", "1299.43"}}},
      // algebra.com, solution 152164: 2500 at the start of each half year
      // for 11 years at 7 % amount to 83,651.03; the present value exact.
      {"AnnuityDue", &due, 1, {"2500", "7", "2", "22"}, {payment, rate, conversions, periods},
       {{"Amount:", "83651.03"},
        {"Present value:",
         exactshown(exactannuities::annuitydue(2500, fraction(7), 2, 22), 1, 2)}}},
      // PCSCC formula file finc1303 (1993), ordinary deferred annuity: 900
      // at the end of year 5 and of each of the 20 years after it, at 7.5 %,
      // is worth 7,017.86 today.
      {"Deferred", &due, 3, {"900", "7.5", "1", "21", "4"},
       {payment, rate, conversions, periods, "Periods of deferment?: "},
       {{"Present value:", "7017.86"}}},
      // newmkf-consultweb.blogspot.com, question 17769679: a first payment
      // of 24,000 * 1.04 = 24,960 growing by 4 % at 9 % is worth 499,200; the
      // ordinary perpetuity and the perpetuity due exact.
      {"Perpetuities", &due, 4, {"24960", "9", "1", "4"},
       {payment, rate, conversions, "Growth, per cent per period?: "},
       {{"Ordinary perpetuity:",
         exactshown(exactannuities::perpetuities(24960, fraction(9), 1, fraction(4)), 0, 2)},
        {"Perpetuity due:",
         exactshown(exactannuities::perpetuities(24960, fraction(9), 1, fraction(4)), 1, 2)},
        {"Growing perpetuity:", "499200.00"}}},
  };
}

TEST(AnnuitySessions, EveryCalculationShowsItsRows) {
  for (sessioncase c : cases()) {
    SCOPED_TRACE(c.name);
    // The exact rates in per cent, 4 decimals: the rows left empty above.
    auto percent = [](const exactannuities::outcome& exact, std::size_t k) {
      return exactshown({0, {exact.results[k] * real(100.0)}}, 0, 4);
    };
    if (std::string(c.name) == "Rate") {
      exactannuities::outcome exact = exactannuities::rate(3500, 196, 20, 12);
      c.results[1].value = percent(exact, 1);
      c.results[2].value = percent(exact, 2);
    }
    if (std::string(c.name) == "TimeValueRate") {
      exactannuities::outcome exact = exactannuities::rate(16500, 315.17, 60, 12);
      c.results[0].value = percent(exact, 1);
      c.results[1].value = percent(exact, 0);
    }
    session::outcome o = topicscreen::run(topicscreen::input(*c.menu, c.choice, c.answers));
    session::expectnormalend(o);
    EXPECT_EQ(o.out, topicscreen::throughmenu(
                         *c.menu, topicscreen::calculation(*c.menu, {c.prompts, c.results}) +
                                      topicscreen::menuscreen(*c.menu)));
  }
}

// A rate that no value in the bracket gives: the notice, the wait and the
// menu again, and no report.
TEST(AnnuitySessions, NoRateGivesTheNotice) {
  session::outcome o = topicscreen::run(topicscreen::input(annuities, 6, {"-1000", "100", "12", "12"}));
  session::expectnormalend(o);
  EXPECT_NE(o.out.find("No rate gives these values."), std::string::npos);
  session::outcome tvm = topicscreen::run(
      topicscreen::input(annuities, 7, {"2", "", "12", "60", "16500", "315.17", "0"}));
  session::expectnormalend(tvm);
  EXPECT_NE(tvm.out.find("No rate gives these values."), std::string::npos);
}

// One row per domain error: the answers up to the one that completes the
// condition, and the question the report names.
TEST(AnnuitySessions, DomainErrorsNameTheirQuestion) {
  struct row {
    int error;
    const topicscreen::topicmenu* menu;
    std::string input;
    std::string where;
  };
  const row rows[] = {
      {70, &annuities, "1\n100\n-1200\n12\n", "annuity menu, question \"" + conversions + "\""},
      {71, &annuities, "2\n100\n5\n12\n0\n", "annuity menu, question \"" + periods + "\""},
      {72, &due, "3\n100\n5\n12\n10\n-1\n", "annuity due menu, question \"Periods of deferment?: \""},
      {73, &annuities, "3\n1000\n5\n0\n", "annuity menu, question \"" + conversions + "\""},
      {74, &annuities, "5\n10000\n40\n6\n12\n", "annuity menu, question \"" + conversions + "\""},
      {75, &due, "4\n100\n0\n12\n", "annuity due menu, question \"" + conversions + "\""},
      {76, &due, "4\n100\n6\n12\n0.5\n", "annuity due menu, question \"Growth, per cent per period?: \""},
      {77, &annuities, "7\n1\n\n12\n5\n1000\n0\n500\n", "annuity menu, question \"Future value FV?: \""},
      {78, &annuities, "7\n6\n", "annuity menu, question \"" + unknown + "\""},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.error);
    session::outcome o = topicscreen::run(std::to_string(r.menu->number) + "\n" + r.input);
    session::expectreport(o, {r.error, "", {r.where}});
  }
}

// A zero rate gives the limits: n*R for the amount and the present value.
TEST(AnnuitySessions, ZeroRateGivesTheLimit) {
  session::outcome o = topicscreen::run(topicscreen::input(annuities, 1, {"250", "0", "12", "48"}));
  session::expectnormalend(o);
  EXPECT_EQ(o.out, topicscreen::throughmenu(
                       annuities, topicscreen::calculation(
                                      annuities, {{payment, rate, conversions, periods},
                                                  {{"Amount S:", "12000.00"},
                                                   {"Interest earned S - n*R:", "0.00"}}}) +
                                      topicscreen::menuscreen(annuities)));
}

}  // namespace
