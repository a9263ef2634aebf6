// Whole-program sessions at the main menu: drawing, the exit, the notices
// for choices that are not worked out or not on the menu, and the error
// reports for bad answers.
#include <gtest/gtest.h>

#include "screenbytes.h"
#include "session.h"

namespace {

using namespace screenbytes;

TEST(MainMenu, AnswerZeroDrawsTheMenuAndRestoresTheTerminal) {
  session::outcome o = session::run("0\n");
  session::expectnormalend(o);
  EXPECT_EQ(o.out, mainmenu() + erase() + exitsequence());
}

// Sessions that come back to the main menu and end there with 0.
struct roundtrip {
  const char* name;
  std::string input;
  std::string between;  // what follows the first answer's erase()
};

void PrintTo(const roundtrip& c, std::ostream* os) { *os << c.name; }

class MainMenuRoundTrip : public testing::TestWithParam<roundtrip> {};

TEST_P(MainMenuRoundTrip, ShowsTheNoticeThenTheMenuAgain) {
  const roundtrip& c = GetParam();
  session::outcome o = session::run(c.input);
  session::expectnormalend(o);
  EXPECT_EQ(o.out, mainmenu() + erase() + c.between + mainmenu() + erase() + exitsequence());
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, MainMenuRoundTrip,
    testing::Values(roundtrip{"above_the_topics", "15\n\n0\n", notvalid()},
                    roundtrip{"negative", "-1\n\n0\n", notvalid()},
                    // Whatever is typed at the wait is dropped, a number included.
                    roundtrip{"wait_drops_its_line", "15\n0\n0\n", notvalid()},
                    roundtrip{"not_worked_out", "7\nxyz\n0\n", notimplemented()},
                    roundtrip{"largest_topic", "14\n\n0\n", notimplemented()},
                    // An empty answer shows nothing new: the 7 on the next line counts.
                    roundtrip{"empty_line_then_topic", "\n7\n\n0\n", notimplemented()},
                    roundtrip{"crlf_line_ends", "7\r\n\r\n0\r\n", notimplemented()},
                    // Text after the number on the answer line is never read.
                    roundtrip{"trailing_text", "7abc\n\n0 and more\n", notimplemented()}),
    session::byname());

// Answers at "CHOOSE OPTION: " that end the run: nothing follows the prompt
// on standard output.
struct badanswer {
  const char* name;
  std::string input;
  int number;
};

void PrintTo(const badanswer& c, std::ostream* os) { *os << c.name; }

class MainMenuBadAnswer : public testing::TestWithParam<badanswer> {};

TEST_P(MainMenuBadAnswer, EndsTheRunWithAReportOnSysin) {
  const badanswer& c = GetParam();
  session::outcome o = session::run(c.input);
  EXPECT_EQ(o.out, mainmenu());
  session::expectreport(o, {c.number, "sysin", {"main menu", screenbytes::text("choose")}});
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, MainMenuBadAnswer,
    testing::Values(badanswer{"letters", "abc\n", 88}, badanswer{"lone_minus", "-\n", 88},
                    badanswer{"end_of_input", "", 87},
                    badanswer{"blank_line_then_end", "   \n", 87},
                    badanswer{"ctrl_z", "\x1a\n0\n", 87},
                    badanswer{"beyond_32_bits", "2147483648\n", 89},
                    badanswer{"line_of_133", std::string(133, '0') + "\n", 105}),
    session::byname());

// A line of exactly 132 characters still fits: 131 blanks and a 0.
TEST(MainMenu, LineOf132CharactersIsRead) {
  session::outcome o = session::run(std::string(131, ' ') + "0\n");
  session::expectnormalend(o);
  EXPECT_EQ(o.out, mainmenu() + erase() + exitsequence());
}

TEST(MainMenu, FullStandardOutputIsError106) {
  session::outcome o = session::run("0\n", "/dev/full");
  EXPECT_EQ(o.out, "");
  session::expectreport(o, {106, "sysout", {}});
}

}  // namespace
