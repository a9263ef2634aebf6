// Whole-program sessions in the simple interest menu (topic 2).
#include <gtest/gtest.h>

#include "screenbytes.h"
#include "session.h"

namespace {

using namespace screenbytes;

const std::string rateprompt = "Rate of Interest in per cent?: ";

// Into the menu from the main menu, the given bytes, then 0 back to the
// main menu and 0 there.
std::string throughsimplemenu(const std::string& between) {
  return mainmenu() + erase() + colr(red, black) + simplemenu() + between + mainmenu() + erase() +
         exitsequence();
}

std::string answers(const std::string& typed) { return "2\n" + typed + "0\n0\n"; }

TEST(SimpleInterest, ChoiceZeroGoesBackToTheMainMenu) {
  session::outcome o = session::run("2\n0\n0\n");
  session::expectnormalend(o);
  EXPECT_EQ(o.out, throughsimplemenu(""));
}

// The four questions of exact simple interest, in black on red.
std::string exactquestions() {
  return at(13, 0) + prompt("Principal?: ") + at(14, 0) + prompt(rateprompt) + at(15, 0) +
         prompt("Interest Days?: ") + at(16, 0) + prompt("Days in Year 365 or 366?: ");
}

struct exactcase {
  const char* name;
  const char* principal;  // as typed
  const char* year;
  const char* interest;  // as shown
  const char* accumulated;
};

void PrintTo(const exactcase& c, std::ostream* os) { *os << c.name; }

class ExactSimpleInterest : public testing::TestWithParam<exactcase> {};

// Rate 12 per cent over 73 days. The results stand at rows 18 and 19 in
// black on green, each in a field of 40 after its label.
TEST_P(ExactSimpleInterest, ShowsInterestAndAccumulatedValue) {
  const exactcase& c = GetParam();
  session::outcome o =
      session::run(answers(std::string("1\n") + c.principal + "\n12\n73\n" + c.year + "\n\n"));
  session::expectnormalend(o);
  std::string results = colr(green, black) + at(18, 0) +
                        line("The Interest is:          " + field(c.interest, 40)) + at(19, 0) +
                        line("The Accumulated Value is: " + field(c.accumulated, 40));
  EXPECT_EQ(o.out, throughsimplemenu(exactquestions() + results + enter() + colr(red, black) +
                                     simplemenu()));
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, ExactSimpleInterest,
    testing::Values(exactcase{"year_of_365", "1000", "365", "24.00", "1024.00"},
                    exactcase{"year_of_366", "1000", "366", "23.93", "1023.93"},
                    // "&" is the exponent mark: 1&3 is 1000.
                    exactcase{"principal_with_exponent", "1&3", "365", "24.00", "1024.00"},
                    // .5 is a number: 0.012 and 0.512.
                    exactcase{"principal_without_integer_part", ".5", "365", "0.01", "0.51"},
                    // E is no exponent mark: 1.5E3 is 1.5, giving 0.036 and 1.536.
                    exactcase{"letter_e_is_not_an_exponent", "1.5E3", "365", "0.04", "1.54"}),
    session::byname());

// Row 18 exactly as the user sees it: the label, 45 blanks and 24.00.
TEST(SimpleInterest, RowsOfTheExactResultSpelledOut) {
  session::outcome o = session::run(answers("1\n1000\n12\n73\n365\n\n"));
  session::expectnormalend(o);
  std::string row18 = at(18, 0) + "The Interest is:" + std::string(45, ' ') + "24.00\r\n";
  std::string row19 =
      at(19, 0) + "The Accumulated Value is:" + std::string(34, ' ') + "1024.00\r\n";
  EXPECT_NE(o.out.find(colr(green, black) + row18 + row19 + enter()), std::string::npos);
}

TEST(SimpleInterest, OrdinarySimpleInterest) {
  session::outcome o = session::run(answers("2\n1000\n12\n90\n\n"));
  session::expectnormalend(o);
  std::string between = at(14, 0) + prompt("Principal?: ") + at(15, 0) + prompt(rateprompt) +
                        at(16, 0) + prompt("Interest Days?: ") + colr(green, black) + at(18, 0) +
                        line("The Interest is:          " + field("30.00", 42)) + at(19, 0) +
                        line("The Accumulated Value is: " + field("1030.00", 42)) + enter() +
                        colr(red, white) + simplemenu();
  EXPECT_EQ(o.out, throughsimplemenu(between));
}

TEST(SimpleInterest, PresentValueOfDebt) {
  session::outcome o = session::run(answers("3\n1030\n12\n90\n\n"));
  session::expectnormalend(o);
  std::string between = at(14, 0) + prompt("Future Value?: ") + at(15, 0) + prompt(rateprompt) +
                        at(16, 0) + prompt("Interest Days?: ") + colr(green, black) + at(17, 0) +
                        line("The Present Value is:          " + field("1000.00", 42)) + enter() +
                        colr(red, black) + simplemenu();
  EXPECT_EQ(o.out, throughsimplemenu(between));
}

TEST(SimpleInterest, FormulaScreen) {
  session::outcome o = session::run(answers("4\n\n"));
  session::expectnormalend(o);
  std::string between = colr(white, black) + erase() + colr(white, black);
  between += at(4, 4) + line("Exact Simple Interest:                                  ");
  between += at(6, 4) + line("Interest := Principal*.01*RateOfInterest*Days/DaysInYear");
  between += at(9, 4) + line("Ordinary Simple Interest:                               ");
  between += at(11, 4) + line("Interest := Principal*.01*RateOfInterest*Days/360       ");
  between += at(14, 4) + line("AccumulatedValue := Principal + Interest                ");
  between += at(17, 4) + line("PresentValueOfDebt :=                                   ");
  between += at(18, 4) + line("FutureValue/(  1+ (.01*RateOfInterest*Days/360)  )      ");
  between += at(21, 4) + colr(green, black) + hitenter + colr(red, black) + simplemenu();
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

// The year length is used as typed: 0 divides by zero once the result
// colours are set, before anything of row 18.
TEST(SimpleInterest, YearOfZeroDaysEndsTheRun) {
  session::outcome o = session::run(answers("1\n1000\n12\n73\n0\n\n"));
  EXPECT_EQ(o.out, mainmenu() + erase() + colr(red, black) + simplemenu() + exactquestions() +
                       colr(green, black));
  session::expectreport(o, {2, "Floating point division by zero.", "", {}, {"simple interest"}});
}

// A line too long at the wait after the results is reported at that wait.
TEST(SimpleInterest, LineTooLongAtTheWaitAfterTheResults) {
  session::outcome o = session::run("2\n1\n1000\n12\n73\n365\n" + std::string(133, ' ') + "\n");
  EXPECT_EQ(o.out, mainmenu() + erase() + colr(red, black) + simplemenu() + exactquestions() +
                       colr(green, black) + at(18, 0) +
                       line("The Interest is:          " + field("24.00", 40)) + at(19, 0) +
                       line("The Accumulated Value is: " + field("1024.00", 40)) + enter());
  session::expectreport(
      o,
      {105, "file.In...:  Input image too long.", "sysin", {}, {"exact simple interest", "Enter"}});
}

// A principal that is no number is reported on sysin.
TEST(SimpleInterest, PrincipalThatIsNoNumber) {
  session::outcome o = session::run(answers("1\n5.\n"));
  EXPECT_EQ(o.out, mainmenu() + erase() + colr(red, black) + simplemenu() + at(13, 0) +
                       prompt("Principal?: "));
  session::expectreport(
      o, {88, "file.In...:  Non-numeric item.", "sysin", {}, {"simple interest", "Principal?: "}});
}

}  // namespace
