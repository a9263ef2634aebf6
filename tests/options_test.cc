// The command line: --help and --version answer on standard output and
// leave the calculator unstarted; any other option is refused on standard
// error with status 2, as is an operand (an argument after "--", or one
// that does not begin with '-'). With no
// argument, or "--" alone, the calculator starts at once, which every other
// session shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session.h"

namespace {

session::outcome runwith(std::vector<std::string> args) {
  session::launch how;
  how.args = std::move(args);
  return session::run("", nullptr, how);
}

// What both answers share: status 0, nothing on standard error, plain
// lines ended by LF, and no screen (not a single control sequence).
void expectanswer(const session::outcome& o) {
  EXPECT_FALSE(o.timedout);
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.err, "");
  EXPECT_EQ(o.out.find('\x1b'), std::string::npos) << o.out;
  EXPECT_EQ(o.out.find('\r'), std::string::npos) << o.out;
  ASSERT_FALSE(o.out.empty());
  EXPECT_EQ(o.out.back(), '\n');
}

bool holds(const std::string& text, const char* words) {
  return text.find(words) != std::string::npos;
}

// A refusal: status 2, nothing on standard output, and on standard error
// the reason, then where to read more.
void expectrefused(const session::outcome& o, const std::string& reason) {
  EXPECT_FALSE(o.timedout);
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.err, "quantelo: " + reason + "\nTry 'quantelo --help' for more information.\n");
}

TEST(Options, HelpTellsWhatTheProgramDoesAndWhereToReadMore) {
  session::outcome o = runwith({"--help"});
  expectanswer(o);
  EXPECT_EQ(o.out.rfind("Usage: quantelo ", 0), 0u) << o.out;
  for (const char* words : {"calculator", "one line of", "standard input", "--help", "--version",
                            "--  ", "man quantelo",
                            // The exit statuses of the signals that end a run.
                            "129", "130", "131", "143"})
    EXPECT_TRUE(holds(o.out, words)) << words << " not in:\n" << o.out;
  for (const std::string& line : session::lines(o.out)) EXPECT_LE(line.size(), 79u) << line;

  // The first argument decides, and an abbreviation serves as the option.
  const std::vector<std::vector<std::string>> same = {
      {"--he"}, {"--h"}, {"--help", "--bogus"}, {"--help", "--version"}};
  for (const std::vector<std::string>& args : same) {
    SCOPED_TRACE(args[0] + (args.size() > 1 ? " " + args[1] : ""));
    session::outcome again = runwith(args);
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(again.out, o.out);
  }
}

TEST(Options, VersionNamesTheProgramAndItsLicence) {
  session::outcome o = runwith({"--version"});
  expectanswer(o);
  std::vector<std::string> shown = session::lines(o.out);
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(shown[0], "quantelo 1.0");
  EXPECT_TRUE(holds(o.out, "Copyright (c) 2026 the QUANTELO developers")) << o.out;
  EXPECT_TRUE(holds(o.out, "MIT License")) << o.out;
  EXPECT_EQ(runwith({"--vers"}).out, o.out);
}

TEST(Options, AnyOtherOptionIsRefusedWithStatus2) {
  const std::vector<std::vector<std::string>> refused = {
      {"--bogus"},           {"-h"}, {"-"}, {"--helpme"}, {"--help=yes"}, {"--versions"},
      {"--bogus", "--help"}, {"---"}};
  for (const std::vector<std::string>& args : refused) {
    SCOPED_TRACE("'" + args[0] + "'");
    expectrefused(runwith(args), "unrecognized option '" + args[0] + "'");
  }
}

// "--" ends the options, as with GNU programs: alone it runs the calculator
// as no argument does. Whatever follows it is an operand, as is a first
// argument that does not begin with '-', and the program takes none.
TEST(Options, DoubleDashEndsTheOptions) {
  session::launch how;
  how.args = {"--"};
  session::outcome o = session::run("0\n", nullptr, how);
  session::expectnormalend(o);
  EXPECT_EQ(o.out, session::run("0\n").out);
  EXPECT_NE(o.out.find(testsupport::text("choose")), std::string::npos) << o.out;
}

TEST(Options, AnOperandIsRefusedWithStatus2) {
  struct {
    std::vector<std::string> args;
    const char* operand;
  } cases[] = {{{"--", "x"}, "x"}, {{"--", "--help"}, "--help"}, {{"--", "--"}, "--"},
               {{"--", ""}, ""},   {{"--", "x", "y"}, "x"},      {{"x"}, "x"},
               {{""}, ""},         {{"x", "--"}, "x"},           {{"x", "--help"}, "x"},
               {{"help"}, "help"}};
  for (const auto& c : cases) {
    SCOPED_TRACE("'" + c.args[0] + "'" + (c.args.size() > 1 ? " '" + c.args[1] + "'" : ""));
    expectrefused(runwith(c.args),
                  std::string("extra operand '") + c.operand + "': the program takes no arguments");
  }
}

}  // namespace
