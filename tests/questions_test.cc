// Every question, choice and notice is named in the report of an answer
// that ends the run there: the line telling where reads the menu or the
// calculation and the prompt or notice text as the screen shows it. So is
// each step between them where the run can end: a wait for Enter, the
// typing of a series, a computation.
#include <gtest/gtest.h>

#include <string>

#include "session.h"

namespace {

// A line longer than the 132 characters of an input line: an error at the
// inimage of any answer read from a new line, or of any wait.
const std::string toolong = std::string(133, '7') + "\n";

struct question {
  const char* name;
  std::string input;  // the answers, then the one that ends the run
  const char* where;  // the calculation or menu, the kind and the text
  int error = 105;    // a line too long; 88 where the answer is no number
};

// The calculation of partial payments up to its typed amounts: the
// merchant's rule with typed series, a debt of 1000 due in 270 days at 12 %.
const std::string merchantstyped = "4\n1\n\n\n\n1000\n270\n12\n";

void PrintTo(const question& c, std::ostream* os) { *os << c.name; }

class Questions : public testing::TestWithParam<question> {};

TEST_P(Questions, TheReportNamesTheQuestionAsShown) {
  const question& c = GetParam();
  std::string filename = testsupport::namesfile(c.error) ? "sysin" : "";
  session::expectreport(session::run(c.input), {c.error, filename, {c.where}, {}, true});
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, Questions,
    testing::Values(
        question{"main_menu_choice", toolong, "main menu, answer to \"CHOOSE OPTION: \""},
        question{"main_menu_not_a_valid_option", "15\n" + toolong,
                 "main menu, notice \"Not a valid option.\""},
        question{"main_menu_not_implemented", "7\n" + toolong,
                 "main menu, notice \"Not implented\""},
        question{"simple_interest_choice", "2\n" + toolong,
                 "simple interest menu, answer to \"CHOOSE OPTION: \""},
        question{"simple_interest_not_a_valid_option", "2\n5\n" + toolong,
                 "simple interest menu, notice \"Not a valid option.\""},
        question{"exact_principal", "2\n1\n" + toolong,
                 "exact simple interest, question \"Principal?: \""},
        question{"exact_rate", "2\n1\n1000\n" + toolong,
                 "exact simple interest, question \"Rate of Interest in per cent?: \""},
        question{"exact_days", "2\n1\n1000\n12\n" + toolong,
                 "exact simple interest, question \"Interest Days?: \""},
        question{"exact_year", "2\n1\n1000\n12\n73\n" + toolong,
                 "exact simple interest, question \"Days in Year 365 or 366?: \""},
        question{"ordinary_rate", "2\n2\n1000\n" + toolong,
                 "ordinary simple interest, question \"Rate of Interest in per cent?: \""},
        question{"present_value_future_value", "2\n3\n" + toolong,
                 "present value of debt, question \"Future Value?: \""},
        question{"present_value_rate", "2\n3\n1030\n" + toolong,
                 "present value of debt, question \"Rate of Interest in per cent?: \""},
        question{"present_value_days", "2\n3\n1030\n12\n" + toolong,
                 "present value of debt, question \"Interest Days?: \""},
        question{"partial_payments_choice", "4\n" + toolong,
                 "partial payments menu, answer to \"CHOOSE OPTION: \""},
        question{"partial_payments_not_implemented", "4\n5\n" + toolong,
                 "partial payments menu, notice \"Not implented\""},
        question{"data_from_file", "4\n1\n" + toolong,
                 "partial payments, question \"Data from file? Type yes or hit Enter \""},
        question{"file_of_amounts", "4\n1\n\n" + toolong,
                 "partial payments, question \"Name of file containing Amounts or Enter? \""},
        question{"file_of_days", "4\n2\n\n\n" + toolong,
                 "partial payments, question \"Name of file containing D or Enter? \""},
        // The debt and the days are read on from the last answer, without
        // a new input line: a line that holds no number ends the run there.
        question{"original_debt", "4\n1\n\n\n\nx\n",
                 "partial payments, question \"Original debt?\"", 88},
        question{"days_to_due_date", "4\n1\n\n\n\n1000\nx\n",
                 "merchant's rule, question \"Days to due date?\"", 88},
        question{"merchants_rate", "4\n1\n\n\n\n1000\n270\n" + toolong,
                 "merchant's rule, question \"Rate of Interest in per cent?: \""},
        question{"united_states_rate", "4\n2\n\n\n\n1000\n" + toolong,
                 "United States rule, question \"Rate of Interest in per cent?: \""},
        question{"exact_results_wait", "2\n1\n1000\n12\n73\n365\n" + toolong,
                 "exact simple interest, waiting for Enter"},
        // A rate of 100 % over -360 days: the divisor 1 + r * d / 360 is 0.
        question{"present_value_computing", "2\n3\n1030\n100\n-360\n",
                 "present value of debt, computing the result", 2},
        question{"present_value_wait", "2\n3\n1030\n12\n73\n" + toolong,
                 "present value of debt, waiting for Enter"},
        question{"formulas_wait", "2\n4\n" + toolong,
                 "simple interest formulas, waiting for Enter"},
        question{"typing_the_amounts", merchantstyped + toolong,
                 "partial payments, typing the amounts"},
        question{"typing_the_interest_days", merchantstyped + "100\n0\n" + toolong,
                 "partial payments, typing the interest days"},
        question{"notice_about_the_data", merchantstyped + "100\n0\n30\n60\n0\n" + toolong,
                 "partial payments, notice about the data"},
        question{"showing_the_sum_due", merchantstyped + "100\n0\n30\n0\n" + toolong,
                 "partial payments, showing the sum due"}),
    session::byname());

}  // namespace
