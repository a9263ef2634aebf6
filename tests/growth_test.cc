// Whole-program sessions in the compound interest menu (topic 5) and the
// continuous and discrete menu (topic 7), --all-topics: each calculation's
// questions, rows and fields, and the values that end the run. Expected
// values are published worked examples (named beside them) or the exact
// model's (testsupport/exactgrowth).
#include <gtest/gtest.h>

#include <mpfr.h>

#include <string>
#include <vector>

#include "screenbytes.h"
#include "session.h"
#include "testsupport/exactgrowth.h"
#include "testsupport/exactmodel.h"
#include "topicscreen.h"

namespace {

using namespace screenbytes;
using topicscreen::calc;

const topicscreen::topicmenu compound = {
    5,
    "COMPOUND INTEREST",
    {"COMPOUND AMOUNT", "PRESENT VALUE", "EFFECTIVE AND NOMINAL RATES", "TIME", "RATE"}};
const topicscreen::topicmenu continuous = {
    7,
    "CONTINUOUS AND DISCRETE",
    {"FORCE OF INTEREST AND EFFECTIVE RATE", "CONTINUOUS COMPOUNDING", "CONTINUOUS ANNUITY",
     "DISCRETE AGAINST CONTINUOUS"}};

const std::string principal = "Principal?: ", amountq = "Amount?: ",
                  nominal = "Nominal rate, per cent a year?: ", conversions = "Conversions a year?: ",
                  years = "Years?: ", force = "Force of interest, per cent a year?: ";

double pct(double typed) { return exactmodel::rate_of_interest(typed).value; }

// The exact value as shown: 2 decimals, or in per cent with 4.
std::string shown(const exactmodel::exactresults& r, std::size_t k, const char* format, double scale) {
  exactmodel::real v = r.values.at(k);
  mpfr_mul_d(v.get(), v.get(), scale, MPFR_RNDN);
  char text[64];
  mpfr_snprintf(text, sizeof text, format, v.get());
  return text;
}
std::string amount(const exactmodel::exactresults& r, std::size_t k) { return shown(r, k, "%.2Rf", 1); }
std::string rate(const exactmodel::exactresults& r, std::size_t k) { return shown(r, k, "%.4Rf", 100); }
std::string periods(const exactmodel::exactresults& r, std::size_t k) { return shown(r, k, "%.4Rf", 1); }

using topicscreen::errorcase;
using topicscreen::resultcase;

class CompoundResult : public testing::TestWithParam<resultcase> {};
TEST_P(CompoundResult, ShowsTheResultsThenTheMenuAgain) { topicscreen::expectresult(compound, GetParam()); }

class ContinuousResult : public testing::TestWithParam<resultcase> {};
TEST_P(ContinuousResult, ShowsTheResultsThenTheMenuAgain) {
  topicscreen::expectresult(continuous, GetParam());
}

const exactmodel::exactresults quarterly = exactmodel::compoundamount(5000, pct(3), 4, 10);
const exactmodel::exactresults present = exactmodel::compoundpresent(1000, pct(8), 4, 10);
const exactmodel::exactresults equivalent = exactmodel::compoundequivalent(pct(10), 4, 12);
const exactmodel::exactresults doubling = exactmodel::compoundtime(1000, 2000, pct(6), 12);
const exactmodel::exactresults growthrate = exactmodel::compoundrate(1000, 1500, 4, 2.5);
const exactmodel::exactresults forcerates = exactmodel::continuousforce(pct(5), 12);
const exactmodel::exactresults threeyears = exactmodel::continuouscompounding(1000, pct(5), 3);
const exactmodel::exactresults annuity = exactmodel::continuousannuity(1200, pct(6), 10);
const exactmodel::exactresults twoyears = exactmodel::continuouscompare(7000, pct(6), 2);

INSTANTIATE_TEST_SUITE_P(
    Sessions, CompoundResult,
    testing::Values(
        // homeworksource.com/p/1072016: 5000 at 3 % quarterly for 10 years is 6741.74.
        resultcase{"compound_amount", 1, {"5000", "3", "4", "10"},
                   {{principal, nominal, conversions, years},
                    {{"Compound amount:", "6741.74"}, {"Compound interest:", amount(quarterly, 1)}}}},
        // algebra.com solution 443570: 452.89 grows to 1000 at 8 % quarterly in 10 years.
        resultcase{"present_value", 2, {"1000", "8", "4", "10"},
                   {{amountq, nominal, conversions, years},
                    {{"Present value:", "452.89"}, {"Compound discount:", amount(present, 1)}}}},
        resultcase{"effective_and_nominal", 3, {"10", "4", "12"},
                   {{nominal, conversions, "Conversions a year, new rate?: "},
                    {{"Effective annual rate, %:", rate(equivalent, 0)},
                     {"Equivalent nominal, %:", rate(equivalent, 1)}}}},
        resultcase{"time", 4, {"1000", "2000", "6", "12"},
                   {{principal, amountq, nominal, conversions},
                    {{"Number of periods:", periods(doubling, 0)}, {"Years:", periods(doubling, 1)}}}},
        resultcase{"rate", 5, {"1000", "1500", "4", "2.5"},
                   {{principal, amountq, conversions, years},
                    {{"Rate per period, %:", rate(growthrate, 0)},
                     {"Nominal annual rate, %:", rate(growthrate, 1)},
                     {"Effective annual rate, %:", rate(growthrate, 2)}}}}),
    session::byname());

INSTANTIATE_TEST_SUITE_P(
    Sessions, ContinuousResult,
    testing::Values(
        resultcase{"force_of_interest", 1, {"5", "12"},
                   {{nominal, conversions},
                    {{"Effective annual rate, %:", rate(forcerates, 0)},
                     {"Force of interest, %:", rate(forcerates, 1)},
                     {"Nominal, m = 1, %:", rate(forcerates, 2)},
                     {"Nominal, m = 2, %:", rate(forcerates, 3)},
                     {"Nominal, m = 4, %:", rate(forcerates, 4)},
                     {"Nominal, m = 12, %:", "5.0000"},  // back to the rate typed
                     {"Nominal, m = 365, %:", rate(forcerates, 6)}}}},
        // chesserresources.com.au: 1000 at a force of 5 % for 3 years is 1161.83.
        resultcase{"continuous_compounding", 2, {"1000", "5", "3"},
                   {{principal, force, years},
                    {{"Amount:", "1161.83"},
                     {"Interest:", "161.83"},
                     {"Present value of P:", amount(threeyears, 2)}}}},
        resultcase{"continuous_annuity", 3, {"1200", "6", "10"},
                   {{"Payment a year?: ", force, years},
                    {{"Present value:", amount(annuity, 0)}, {"Amount:", amount(annuity, 1)}}}},
        // algebra.com solution 405059: 7000 at 6 % for 2 years, 7865.20 once a
        // year and 7892.48 continuously.
        resultcase{"discrete_against_continuous", 4, {"7000", "6", "2"},
                   {{principal, nominal, years},
                    {{"Once a year:", "7865.20"},
                     {"Twice a year:", amount(twoyears, 1)},
                     {"4 times a year:", amount(twoyears, 2)},
                     {"12 times a year:", amount(twoyears, 3)},
                     {"52 times a year:", amount(twoyears, 4)},
                     {"365 times a year:", amount(twoyears, 5)},
                     {"Continuously:", "7892.48"}}}}),
    session::byname());

// Values outside a formula's domain end the run at the question that made
// them so, with the report that names the menu and that question.
class CompoundError : public testing::TestWithParam<errorcase> {};
TEST_P(CompoundError, EndsTheRunWithAReport) {
  topicscreen::expectendsat(compound, "compound interest menu", GetParam());
}

class ContinuousError : public testing::TestWithParam<errorcase> {};
TEST_P(ContinuousError, EndsTheRunWithAReport) {
  topicscreen::expectendsat(continuous, "continuous and discrete menu", GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, CompoundError,
    testing::Values(
        errorcase{"no_conversions", 1, {"100", "5", "0"},
                  {principal, nominal, conversions}, 60},
        errorcase{"rate_per_period_of_minus_100", 2,
                  {"100", "-400", "4"}, {amountq, nominal, conversions}, 61},
        errorcase{"amounts_of_opposite_signs", 4,
                  {"100", "-200"}, {principal, amountq}, 62},
        errorcase{"zero_rate_for_the_time", 4,
                  {"100", "200", "0"}, {principal, amountq, nominal}, 63},
        errorcase{"zero_term_for_the_rate", 5,
                  {"100", "200", "12", "0"}, {principal, amountq, conversions, years}, 64}),
    session::byname());

INSTANTIATE_TEST_SUITE_P(
    Sessions, ContinuousError,
    testing::Values(errorcase{"discrete_rate_of_minus_100", 4, {"100", "-100"},
                              {principal, nominal}, 61},
                    errorcase{"force_with_no_conversions", 1, {"5", "0"}, {nominal, conversions},
                              60}),
    session::byname());

}  // namespace
