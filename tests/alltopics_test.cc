// --all-topics: the option, the dispatch of the main menu, and the rules
// that every menu of the table of topics shares. Without the option every
// byte is as before, which the other session tests keep proving; here the
// same sessions run with it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screenbytes.h"
#include "session.h"
#include "topicscreen.h"

namespace {

using namespace screenbytes;

session::outcome runwith(const std::vector<std::string>& args, const std::string& input) {
  session::launch how;
  how.args = args;
  return session::run(input, nullptr, how);
}

const topicscreen::topicmenu calendar = {1,
                                         "CALENDAR FUNCTIONS",
                                         {"DAYS BETWEEN TWO DATES", "DATE AFTER A NUMBER OF DAYS",
                                          "THE DAY OF A DATE", "DUE DATE OF A NOTE AFTER MONTHS"}};

// The option, abbreviated or whole, alone or before "--", starts the
// calculator with the main menu exactly as without it; the option only
// changes what a topic number does.
TEST(AllTopics, OptionStartsTheSameMainMenu) {
  session::outcome plain = runwith({}, "0\n");
  session::expectnormalend(plain);
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--all-topics"}, {"--all"}, {"--a"}, {"--all-topics", "--"}, {"--a", "--all-topics"}}) {
    SCOPED_TRACE(args[0] + (args.size() > 1 ? " " + args[1] : ""));
    session::outcome o = runwith(args, "0\n");
    session::expectnormalend(o);
    EXPECT_EQ(o.out, plain.out);
    EXPECT_EQ(o.out, mainmenu() + erase() + exitsequence());
  }
}

// After the option the other arguments are answered as they would be
// alone: --help answers, anything else is refused, and "--" takes no
// operand.
TEST(AllTopics, ArgumentsAfterTheOption) {
  session::outcome help = runwith({"--help"}, "");
  session::outcome after = runwith({"--all-topics", "--help"}, "");
  EXPECT_EQ(after.status, 0);
  EXPECT_EQ(after.out, help.out);
  EXPECT_NE(help.out.find("--all-topics"), std::string::npos) << help.out;

  session::outcome bogus = runwith({"--all-topics", "--bogus"}, "");
  EXPECT_EQ(bogus.status, 2);
  EXPECT_EQ(bogus.out, "");
  EXPECT_NE(bogus.err.find("'--bogus'"), std::string::npos) << bogus.err;

  session::outcome operand = runwith({"--all-topics", "--", "x"}, "");
  EXPECT_EQ(operand.status, 2);
  EXPECT_NE(operand.err.find("'x'"), std::string::npos) << operand.err;

  // The option is looked at only first, as the other options are.
  session::outcome late = runwith({"--", "--all-topics"}, "");
  EXPECT_EQ(late.status, 2);
}

// Every topic of the menu but the two of the default run answers with a
// menu of its own in the shared style, none with the notice: into it and
// straight back.
TEST(AllTopics, EveryTopicOfTheTableAnswersWithItsMenu) {
  for (const char* topic : {"1", "3", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14"}) {
    SCOPED_TRACE(topic);
    session::outcome o = topicscreen::run(std::string(topic) + "\n0\n0\n");
    session::expectnormalend(o);
    EXPECT_EQ(o.out.find(text("notimplemented")), std::string::npos);
    std::string start = mainmenu() + erase() + colr(red, black) + erase() + colr(red, black) +
                        at(2, 20);
    std::string back = line("0     -  BACK TO MAIN MENU");
    std::string end = prompt(text("choose")) + mainmenu() + erase() + exitsequence();
    ASSERT_EQ(o.out.rfind(start, 0), 0u) << o.out;
    EXPECT_NE(o.out.find(back, start.size()), std::string::npos);
    ASSERT_GE(o.out.size(), end.size());
    EXPECT_EQ(o.out.substr(o.out.size() - end.size()), end);
  }
}

// One session walks the whole main menu, every topic from 1 to 14 in turn,
// into its menu and back: each one answers with a menu, and the notice of
// a topic not worked out is never shown.
TEST(AllTopics, OneSessionWalksTheWholeMenu) {
  std::string input;
  for (int topic = 1; topic <= 14; ++topic) input += std::to_string(topic) + "\n0\n";
  session::outcome o = topicscreen::run(input + "0\n");
  session::expectnormalend(o);
  EXPECT_EQ(o.out.find(text("notimplemented")), std::string::npos);
  std::size_t menus = 0;
  for (std::size_t at = o.out.find(mainmenu()); at != std::string::npos;
       at = o.out.find(mainmenu(), at + 1))
    ++menus;
  EXPECT_EQ(menus, 15u);
}

// Sessions of topics 2 and 4 and of the main menu print the same bytes
// with the option as without it.
TEST(AllTopics, WorkedOutTopicsPrintTheSameBytes) {
  for (const char* input : {"2\n1\n1000\n12\n73\n365\n\n4\n\n9\n\n0\n0\n",
                            "4\n1\n\n\n\n1000\n30\n12\n100\n0\n30\n0\n\n0\n0\n", "15\n\n-1\n\n0\n"}) {
    SCOPED_TRACE(input);
    session::outcome plain = runwith({}, input);
    session::outcome with = topicscreen::run(input);
    EXPECT_EQ(with.status, plain.status);
    EXPECT_EQ(with.out, plain.out);
    EXPECT_EQ(with.err, plain.err);
  }
}

// Without the option, a topic of the table answers with the notice.
TEST(AllTopics, WithoutTheOptionTheTableIsNotUsed) {
  for (const char* topic : {"1", "3"}) {
    SCOPED_TRACE(topic);
    session::outcome o = runwith({}, std::string(topic) + "\n\n0\n");
    session::expectnormalend(o);
    EXPECT_EQ(o.out, mainmenu() + erase() + notimplemented() + mainmenu() + erase() +
                         exitsequence());
  }
}

// A choice off a topic's menu gets the notice written over the menu two
// rows under its prompt, the wait three rows lower, and the menu again;
// the choice 0 goes back to the main menu.
TEST(AllTopics, ChoicesOffATopicMenu) {
  int notice = calendar.promptrow() + 2;
  for (const char* choice : {"6", "-1", "99"}) {
    SCOPED_TRACE(choice);
    session::outcome o = topicscreen::run("1\n" + std::string(choice) + "\n\n0\n0\n");
    session::expectnormalend(o);
    EXPECT_EQ(o.out, topicscreen::throughmenu(
                         calendar, at(notice, 26) + line(text("notvalid")) + at(notice + 3, 26) +
                                       text("hitenter") + topicscreen::menuscreen(calendar)));
  }
  session::outcome back = topicscreen::run("1\n0\n0\n");
  session::expectnormalend(back);
  EXPECT_EQ(back.out, topicscreen::throughmenu(calendar, ""));
}

// The formula screen, as the simple interest menu's: white on black, the
// lines from row 2, column 4 (an empty line leaves its row blank), the wait
// at row 21, column 4, in black on green, then the menu again.
TEST(AllTopics, FormulaScreenOfATopic) {
  session::outcome o = topicscreen::run("1\n5\n\n0\n0\n");
  session::expectnormalend(o);
  std::string screen = o.out;
  std::string start = colr(white, black) + erase() + colr(white, black) + at(2, 4);
  std::string end = at(21, 4) + colr(green, black) + text("hitenter") + colr(red, black) +
                    topicscreen::menuscreen(calendar);
  std::size_t from = screen.find(start);
  ASSERT_NE(from, std::string::npos) << screen;
  EXPECT_NE(screen.find(end, from), std::string::npos);
  EXPECT_NE(screen.find("DayNumber(Second) - DayNumber(First)", from), std::string::npos);
}

// A bad answer in a topic's calculation is reported as in topics 2 and 4:
// the location names the menu and the question.
TEST(AllTopics, BadAnswerNamesTheMenuAndTheQuestion) {
  session::outcome o = topicscreen::run("1\n2\n2024-01-01\nabc\n");
  session::expectreport(o, {88, "sysin", {"calendar menu, question \"Days, negative goes back?: \""}});
  session::outcome end = topicscreen::run("3\n1\n1000\n");
  session::expectreport(end, {87, "sysin", {"simple discount menu, question \"Discount rate, per cent a year?: \""}});
}

}  // namespace
