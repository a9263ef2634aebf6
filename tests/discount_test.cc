// Whole-program sessions in the simple discount menu (topic 3,
// --all-topics): each calculation's questions, rows and fields, and the
// values that end the run. Expected values are published worked examples
// or the exact model's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screenbytes.h"
#include "session.h"
#include "testsupport/exactdiscount.h"
#include "topicscreen.h"

namespace {

using namespace screenbytes;
using topicscreen::calc;

const topicscreen::topicmenu discount = {
    3,
    "SIMPLE DISCOUNT",
    {"BANK DISCOUNT AND PROCEEDS", "MATURITY VALUE FOR GIVEN PROCEEDS",
     "EQUIVALENT INTEREST AND DISCOUNT RATES", "DISCOUNTING AN INTEREST-BEARING NOTE",
     "TREASURY BILL"}};

const std::string rateprompt = "Discount rate, per cent a year?: ";
const std::string yearprompt = "Days in Year 360 or 365?: ";
const std::vector<std::string> bankprompts = {"Maturity value?: ", rateprompt, "Days?: ",
                                              yearprompt};
const std::vector<std::string> maturityprompts = {"Proceeds?: ", rateprompt, "Days?: ", yearprompt};
const std::vector<std::string> equivalentprompts = {"Rate, per cent a year?: ", "Days?: ",
                                                    yearprompt};
const std::vector<std::string> noteprompts = {
    "Face value?: ", "Interest rate, per cent a year?: ", "Term of the note in days?: ",
    rateprompt,      "Days before maturity?: ",           yearprompt};
const std::vector<std::string> billprompts = {"Days to maturity, 1 to 365?: ", rateprompt};

// A rate as the program holds it: the per cent typed times the double
// nearest 0.01, rounded once (the exact model's rate_of_interest).
double pct(double typed) { return exactmodel::rate_of_interest(typed).value; }

// The model's value as shown: an amount with 2 decimals, a rate in per
// cent with 4.
std::string amount(const exactmodel::bracket& v) { return exactmodel::roundedshown(v, 2).text; }
std::string rate(const exactmodel::bracket& v) { return exactmodel::roundedshown(v, 4, 2).text; }

using topicscreen::resultcase;

class DiscountResult : public testing::TestWithParam<resultcase> {};

TEST_P(DiscountResult, ShowsTheResultsThenTheMenuAgain) {
  topicscreen::expectresult(discount, GetParam());
}

exactmodel::discount::results maturity = exactmodel::discount::maturity(29235, pct(5.4), 170, 360);
exactmodel::discount::results equivalent = exactmodel::discount::equivalent(pct(8), 90, 360);
exactmodel::discount::results shortbill = exactmodel::discount::bill(62, pct(9.14));
exactmodel::discount::results longbill = exactmodel::discount::bill(364, pct(4.5));

INSTANTIATE_TEST_SUITE_P(
    Sessions, DiscountResult,
    testing::Values(
        // homeworklib.com 838022: 30,000 at 5.40 % for 170 days, 360-day year.
        resultcase{"bank_discount",
                   1,
                   {"30000", "5.40", "170", "360"},
                   {bankprompts, {{"The discount is:", "765.00"}, {"The proceeds are:", "29235.00"}}}},
        // csr.engine.ac.nz 9320721: 9,700 at 9.5 % for 135 days.
        resultcase{"bank_discount_rounded_to_the_cent",
                   1,
                   {"9700", "9.5", "135", "360"},
                   {bankprompts, {{"The discount is:", "345.56"}, {"The proceeds are:", "9354.44"}}}},
        // Rounded once: a discount of 1234.5649
        // (100 % over a whole year) is shown as 1234.56, where outfix's own
        // two steps would show 1234.57.
        resultcase{"bank_discount_rounded_once",
                   1,
                   {"1234.5649", "100", "360", "360"},
                   {bankprompts, {{"The discount is:", "1234.56"}, {"The proceeds are:", "0.00"}}}},
        // Back from the proceeds of the first example, by the exact model.
        resultcase{"maturity_value",
                   2,
                   {"29235", "5.40", "170", "360"},
                   {maturityprompts,
                    {{"The maturity value is:", amount(maturity.values[0])},
                     {"The discount is:", amount(maturity.values[1])}}}},
        resultcase{"equivalent_rates",
                   3,
                   {"8", "90", "360"},
                   {equivalentprompts,
                    {{"Interest rate, per cent:", rate(equivalent.values[0])},
                     {"Discount rate, per cent:", rate(equivalent.values[1])}}}},
        // MAT112 Business Mathematics (fliphtml5 uizba/idzk, p. 42): six
        // questions fill the rows under the menu, so the results go on at
        // the top of a cleared screen.
        resultcase{"interest_bearing_note",
                   4,
                   {"6000", "6", "216", "4.5", "76", "360"},
                   {noteprompts,
                    {{"The maturity value is:", "6216.00"},
                     {"The discount is:", "59.05"},
                     {"The proceeds are:", "6156.95"}}}},
        // TBILLEQ (support.microsoft.com): 62 days at 9.14 %, 0.094151.
        resultcase{"treasury_bill",
                   5,
                   {"62", "9.14"},
                   {billprompts,
                    {{"Price per 100:", amount(shortbill.values[0])},
                     {"Money-market yield, %:", rate(shortbill.values[1])},
                     {"Bond-equivalent yield, %:", "9.4151"}}}},
        // Beyond 182 days, the root of the semiannual equation.
        resultcase{"treasury_bill_of_a_year",
                   5,
                   {"364", "4.5"},
                   {billprompts,
                    {{"Price per 100:", amount(longbill.values[0])},
                     {"Money-market yield, %:", rate(longbill.values[1])},
                     {"Bond-equivalent yield, %:", rate(longbill.values[2])}}}}),
    session::byname());

// Values outside a formula's domain end the run at the question that made
// them so, with the report that names the menu and that question.
using topicscreen::errorcase;

class DiscountError : public testing::TestWithParam<errorcase> {};

TEST_P(DiscountError, EndsTheRunWithAReport) {
  topicscreen::expectendsat(discount, "simple discount menu", GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, DiscountError,
    testing::Values(errorcase{"zero_year", 1, {"100", "5", "30", "0"}, bankprompts, 52},
                    errorcase{"proceeds_of_nothing", 2, {"100", "100", "360", "360"},
                              maturityprompts, 53},
                    errorcase{"rate_of_minus_a_year", 3, {"-100", "365", "365"},
                              equivalentprompts, 54},
                    errorcase{"bill_of_no_days", 5, {"0"}, {billprompts[0]}, 55},
                    errorcase{"bill_price_of_nothing", 5, {"360", "100"}, billprompts, 56}),
    session::byname());

}  // namespace
