// Whole-program sessions in the simple interest menu (topic 2).
#include <gtest/gtest.h>

#include "screenbytes.h"
#include "session.h"
#include "testsupport/exactmodel.h"

namespace {

using namespace screenbytes;

// Into the menu from the main menu, the given bytes, then 0 back to the
// main menu and 0 there.
std::string throughsimplemenu(const std::string& between) {
  return mainmenu() + erase() + colr(red, black) + simplemenu() + between + mainmenu() + erase() +
         exitsequence();
}

std::string answers(const std::string& typed) { return "2\n" + typed + "0\n0\n"; }

// The lines typed for a calculation: its choice, the answers in the order
// of its questions, and Enter at the wait.
std::string typed(const char* dialogue, const std::vector<std::string>& given) {
  std::size_t next = 0;
  return testsupport::typedinput(
      testsupport::dialogueof(dialogue),
      [&](const testsupport::step&) -> std::optional<std::vector<std::string>> {
        return std::vector<std::string>{given.at(next++)};
      });
}

TEST(SimpleInterest, ChoiceZeroGoesBackToTheMainMenu) {
  session::outcome o = session::run("2\n0\n0\n");
  session::expectnormalend(o);
  EXPECT_EQ(o.out, throughsimplemenu(""));
}

struct resultcase {
  const char* name;
  const char* dialogue;            // exact, ordinary or present (tests/dialogues.txt)
  std::vector<std::string> typed;  // the answers, in the order of the questions
  std::vector<std::string> shown;  // the results, in the order of the screen
};

void PrintTo(const resultcase& c, std::ostream* os) { *os << c.name; }

class SimpleInterestResult : public testing::TestWithParam<resultcase> {};

// The present value at 0 per cent over 90 days, as the exact model works it
// out from the principal as typed: the principal as it is read.
std::string presentvalueat0(const char* principal) {
  double rate = exactmodel::rate_of_interest(0).value;
  return exactmodel::editfix(
      exactmodel::present_value(exactmodel::typedvalue(principal), rate, 90).value, 2);
}

// The questions at their rows in black on red, the results in black on
// green each in its field after its label, the wait, and the colours that
// the calculation sets after the wait (black on red, but white on red after
// ordinary simple interest); then the menu again.
TEST_P(SimpleInterestResult, ShowsTheResultsThenTheMenuAgain) {
  const resultcase& c = GetParam();
  session::outcome o = session::run(answers(typed(c.dialogue, c.typed)));
  session::expectnormalend(o);
  EXPECT_EQ(o.out, throughsimplemenu(calculation(c.dialogue, {c.shown}) + simplemenu()));
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, SimpleInterestResult,
    testing::Values(
        // Exact simple interest: 12 per cent over 73 days.
        resultcase{"year_of_365", "exact", {"1000", "12", "73", "365"}, {"24.00", "1024.00"}},
        resultcase{"year_of_366", "exact", {"1000", "12", "73", "366"}, {"23.93", "1023.93"}},
        // "&" is the exponent mark: 1&3 is 1000.
        resultcase{
            "principal_with_exponent", "exact", {"1&3", "12", "73", "365"}, {"24.00", "1024.00"}},
        // .5 is a number: 0.012 and 0.512.
        resultcase{
            "principal_without_integer_part", "exact", {".5", "12", "73", "365"}, {"0.01", "0.51"}},
        // E is no exponent mark: 1.5E3 is 1.5, giving 0.036 and 1.536.
        resultcase{
            "letter_e_is_not_an_exponent", "exact", {"1.5E3", "12", "73", "365"}, {"0.04", "1.54"}},
        // Ordinary simple interest, on a year of 360 days: 1000 x 0.12 x 90 / 360.
        resultcase{
            "ordinary_simple_interest", "ordinary", {"1000", "12", "90"}, {"30.00", "1030.00"}},
        // The present value of 1030 due in 90 days: 1030 / (1 + 0.12 x 90 / 360).
        resultcase{"present_value_of_debt", "present", {"1030", "12", "90"}, {"1000.00"}},
        // 18 integer digits and a fraction: read to 17 significant digits,
        // rounded on the 18th (...675.1 is ...680; rounded on the first
        // decimal it would be ...670, shown as ...660.00).
        resultcase{"eighteen_integer_digits_and_a_fraction",
                   "present",
                   {"123456789012345675.1", "0", "90"},
                   {presentvalueat0("123456789012345675.1")}}),
    session::byname());

// Row 18 exactly as the user sees it: the label, 45 blanks and 24.00.
TEST(SimpleInterest, RowsOfTheExactResultSpelledOut) {
  session::outcome o = session::run(answers("1\n1000\n12\n73\n365\n\n"));
  session::expectnormalend(o);
  auto trimmed = [](const std::string& label) {
    return label.substr(0, label.find_last_not_of(' ') + 1);
  };
  std::string row18 = at(18, 0) + trimmed(text("interest")) + std::string(45, ' ') + "24.00\r\n";
  std::string row19 =
      at(19, 0) + trimmed(text("accumulated")) + std::string(34, ' ') + "1024.00\r\n";
  EXPECT_NE(o.out.find(colr(green, black) + row18 + row19 + enter()), std::string::npos);
}

TEST(SimpleInterest, FormulaScreen) {
  session::outcome o = session::run(answers("4\n\n"));
  session::expectnormalend(o);
  std::string between = colr(white, black) + erase() + colr(white, black);
  for (const testsupport::numberedtext& f : testsupport::numberedtexts("formula"))
    between += at(f.number, 4) + line(f.text);
  between += at(21, 4) + colr(green, black) + text("hitenter") + colr(red, black) + simplemenu();
  EXPECT_EQ(o.out, throughsimplemenu(between));
}

// Written over the menu without clearing it; one line is dropped.
TEST(SimpleInterest, ChoicesOffTheMenu) {
  for (const char* choice : {"5", "-1"}) {
    SCOPED_TRACE(choice);
    session::outcome o = session::run(answers(std::string(choice) + "\n1\n"));
    session::expectnormalend(o);
    EXPECT_EQ(o.out, throughsimplemenu(notvalid() + simplemenu()));
  }
}

// An answer or a computation that ends the run, at its own step of the
// calculation.
struct errorcase {
  const char* name;
  std::string typed;  // after the choice of simple interest at the main menu
  const char* dialogue;
  screenbytes::shown shown;  // how far the calculation gets
  session::report report;
};

void PrintTo(const errorcase& c, std::ostream* os) { *os << c.name; }

class SimpleInterestError : public testing::TestWithParam<errorcase> {};

TEST_P(SimpleInterestError, EndsTheRunWithAReport) {
  const errorcase& c = GetParam();
  session::outcome o = session::run("2\n" + c.typed);
  EXPECT_EQ(o.out, mainmenu() + erase() + colr(red, black) + simplemenu() +
                       calculation(c.dialogue, c.shown));
  session::expectreport(o, c.report);
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, SimpleInterestError,
    testing::Values(
        // The year length is used as typed: 0 divides by zero once the
        // result colours are set, before anything of row 18.
        errorcase{"year_of_zero_days",
                  "1\n1000\n12\n73\n0\n\n0\n0\n",
                  "exact",
                  {.until = "colours"},
                  {2, "", {"simple interest"}}},
        // A line too long at the wait after the results is reported at that wait.
        errorcase{"line_too_long_at_the_wait_after_the_results",
                  "1\n1000\n12\n73\n365\n" + std::string(133, ' ') + "\n",
                  "exact",
                  {.results = {"24.00", "1024.00"}, .until = "enter"},
                  {105, "sysin", {"exact simple interest", "Enter"}}},
        // A principal that is no number is reported on sysin.
        errorcase{"principal_that_is_no_number",
                  "1\n5.\n0\n0\n",
                  "exact",
                  {.until = "principal"},
                  {88, "sysin", {"simple interest", text("principal")}}}),
    session::byname());

}  // namespace
