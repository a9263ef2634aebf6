// Where the report says an error happened, when it is not at a question
// (tests/questions_test.cc has those): while a screen is drawn, while a
// result is computed and while the program waits at "Hit ENTER to
// continue". The line telling where is compared byte for byte.
#include <gtest/gtest.h>
#include <signal.h>

#include <sstream>
#include <string>
#include <vector>

#include "screenbytes.h"
#include "session.h"
#include "testsupport/scratchfolder.h"

namespace {

using namespace screenbytes;

// The report of error number, the location line exactly "Where: " and
// where, and status 1.
void expectreportat(const session::outcome& o, int number, const std::string& filename,
                    const std::string& where) {
  EXPECT_FALSE(o.timedout);
  EXPECT_EQ(o.status, 1);
  std::vector<testsupport::expectedline> lines = testsupport::reportlines({number, filename, {}});
  lines[filename.empty() ? 2 : 3] = testsupport::is("Where: " + where);
  std::ostringstream why;
  EXPECT_TRUE(testsupport::reportmatcher(lines).MatchAndExplain(o.err, &why))
      << "standard error:\n"
      << o.err << "\nwhich " << why.str();
}

std::string intosimple() { return mainmenu() + erase() + colr(red, black) + simplemenu(); }
std::string intopartial() { return mainmenu() + erase() + colr(red, black) + partialmenu(); }
// The prompt of a menu: the last write of its screen.
std::size_t beforeprompt(const std::string& screen) {
  return screen.size() - prompt(text("choose")).size();
}

// A write of standard output refused from a byte on: error 106 on sysout,
// reported where the program was when it wrote that byte.
struct refusedwrite {
  const char* name;
  std::string input;
  std::size_t from;  // the bytes before it are written
  const char* where;
};

void PrintTo(const refusedwrite& c, std::ostream* os) { *os << c.name; }

class RefusedWrite : public testing::TestWithParam<refusedwrite> {};

// Standard output is a file that may not grow beyond the byte.
TEST_P(RefusedWrite, IsReportedWhereTheProgramWrote) {
  const refusedwrite& c = GetParam();
  testsupport::scratchfolder folder("quantelo-locations");
  std::string out = folder.write("out", "");
  session::launch how;
  how.filesizelimit = static_cast<long>(c.from);
  how.ignoredsignal = SIGXFSZ;
  session::outcome o = session::run(c.input, out.c_str(), how);
  expectreportat(o, 106, "sysout", c.where);
}

const std::string merchantsrule = "4\n1\n\n\n\n1000\n270\n12\n400\n300\n0\n180\n90\n0\n\n0\n0\n";

INSTANTIATE_TEST_SUITE_P(
    Sessions, RefusedWrite,
    testing::Values(
        refusedwrite{"main_menu", "0\n", 0, "main menu, drawing the screen"},
        // A menu's prompt is part of its screen.
        refusedwrite{"main_menu_prompt", "0\n", beforeprompt(mainmenu()),
                     "main menu, drawing the screen"},
        refusedwrite{"leaving", "0\n", mainmenu().size() + erase().size(),
                     "main menu, leaving the program"},
        refusedwrite{"simple_interest_menu", "2\n0\n0\n", intosimple().size() - simplemenu().size(),
                     "simple interest menu, drawing the screen"},
        refusedwrite{"simple_interest_menu_prompt", "2\n0\n0\n", beforeprompt(intosimple()),
                     "simple interest menu, drawing the screen"},
        refusedwrite{"formulas", "2\n4\n\n0\n0\n", intosimple().size(),
                     "simple interest formulas, drawing the screen"},
        // The colours of the results are set while they are computed.
        refusedwrite{"exact_simple_interest_results", "2\n1\n1000\n12\n73\n365\n\n0\n0\n",
                     intosimple().size() + calculation("exact", {.until = "yearlength"}).size(),
                     "exact simple interest, computing the results"},
        refusedwrite{"present_value_result", "2\n3\n1030\n12\n90\n\n0\n0\n",
                     intosimple().size() + calculation("present", {.until = "interestdays"}).size(),
                     "present value of debt, computing the result"},
        refusedwrite{"partial_payments_menu", "4\n0\n0\n",
                     intopartial().size() - partialmenu().size(),
                     "partial payments menu, drawing the screen"},
        refusedwrite{"partial_payments_menu_prompt", "4\n0\n0\n", beforeprompt(intopartial()),
                     "partial payments menu, drawing the screen"},
        refusedwrite{"sum_due", merchantsrule,
                     intopartial().size() + calculation("merchants", {.until = "erase"}).size() -
                         erase().size(),
                     "partial payments, showing the sum due"}),
    session::byname());

// An error while a result is computed or while the program waits, and at
// the question after the end of the input.
struct elsewhere {
  const char* name;
  std::string input;
  int number;
  const char* filename;
  const char* where;
};

void PrintTo(const elsewhere& c, std::ostream* os) { *os << c.name; }

class ReportedElsewhere : public testing::TestWithParam<elsewhere> {};

TEST_P(ReportedElsewhere, NamesWhatTheProgramWasDoing) {
  const elsewhere& c = GetParam();
  expectreportat(session::run(c.input), c.number, c.filename, c.where);
}

// A line longer than the 132 characters of an input line, at a wait.
const std::string toolong = std::string(133, '7') + "\n";

INSTANTIATE_TEST_SUITE_P(
    Sessions, ReportedElsewhere,
    testing::Values(
        // A year of 0 days divides by zero.
        elsewhere{"exact_simple_interest", "2\n1\n1000\n12\n73\n0\n", 2, "",
                  "exact simple interest, computing the results"},
        // 1&308 x 1000 per cent is beyond the doubles.
        elsewhere{"ordinary_simple_interest", "2\n2\n1&308\n1000\n1000\n", 3, "",
                  "ordinary simple interest, computing the results"},
        // -100 per cent over 360 days divides by zero.
        elsewhere{"present_value", "2\n3\n1030\n-100\n360\n", 2, "",
                  "present value of debt, computing the result"},
        elsewhere{"merchants_rule", "4\n1\n\n\n\n1&308\n10000\n1000\n400\n0\n180\n0\n", 3, "",
                  "merchant's rule, computing the sum due"},
        elsewhere{"united_states_rule", "4\n2\n\n\n\n1&308\n1000\n0\n-1\n10\n0\n", 3, "",
                  "United States rule, computing the sum due"},
        elsewhere{"typing_the_amounts", "4\n1\n\n\n\n1000\n270\n12\n" + toolong, 105, "sysin",
                  "partial payments, typing the amounts"},
        elsewhere{"typing_the_days", "4\n1\n\n\n\n1000\n270\n12\n400\n0\n" + toolong, 105, "sysin",
                  "partial payments, typing the interest days"},
        elsewhere{"exact_simple_interest_wait", "2\n1\n1000\n12\n73\n365\n" + toolong, 105, "sysin",
                  "exact simple interest, waiting for Enter"},
        elsewhere{"ordinary_simple_interest_wait", "2\n2\n1000\n12\n90\n" + toolong, 105, "sysin",
                  "ordinary simple interest, waiting for Enter"},
        elsewhere{"present_value_wait", "2\n3\n1030\n12\n90\n" + toolong, 105, "sysin",
                  "present value of debt, waiting for Enter"},
        elsewhere{"formulas_wait", "2\n4\n" + toolong, 105, "sysin",
                  "simple interest formulas, waiting for Enter"},
        elsewhere{"sum_due_wait", "4\n1\n\n\n\n1000\n270\n12\n400\n300\n0\n180\n90\n0\n" + toolong,
                  105, "sysin", "partial payments, showing the sum due"},
        // A line that begins with character 26 ends the input, whatever
        // follows it on the line and on later lines: taken by a wait, it
        // makes the next question read past the end.
        elsewhere{"question_after_a_ctrl_z_line", "2\n4\n\x1a\n0\n0\n0\n0\n", 112, "sysin",
                  "simple interest menu, answer to \"CHOOSE OPTION: \""},
        elsewhere{"question_after_a_ctrl_z_line_with_more",
                  "7\n\x1a"
                  "0\n0\n0\n0\n0\n",
                  112, "sysin", "main menu, answer to \"CHOOSE OPTION: \""},
        // Two amounts and one day count.
        elsewhere{"notice_about_the_data_wait",
                  "4\n1\n\n\n\n1000\n270\n12\n400\n300\n0\n180\n0\n" + toolong, 105, "sysin",
                  "partial payments, notice about the data"}),
    session::byname());

}  // namespace
