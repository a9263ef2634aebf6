// The two ends of a run: the error report and the normal end, as they
// appear on standard error, and the exit status they give.
#include "console/endofrun.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "console/infile.h"
#include "console/realarith.h"
#include "console/runerror.h"
#include "console/standardfiles.h"
#include "console/text.h"
#include "console/workarray.h"
#include "testsupport/feed.h"
#include "testsupport/report.h"
#include "testsupport/scratchfolder.h"
#include "testsupport/testtexts.h"

namespace console {
namespace {

using testsupport::anyline;
using testsupport::diagnostics;
using testsupport::endswith;
using testsupport::holds;
using testsupport::is;

// Runs f and reports its error as the main program does, then ends the
// process with the status that the end of the run gives.
template <class F>
void reportof(F f) {
  try {
    f();
  } catch (const runerror& e) {
    std::exit(errorend(e));
  }
  std::exit(99);  // f was expected to fail
}

// Lets what sysout writes appear on standard error too, so that a test sees
// it in order with the diagnostic lines. What the test program itself has
// buffered for standard output goes out before.
void sysouttostderr() {
  std::fflush(stdout);
  ::dup2(2, 1);
}

constexpr char where[] = "main menu, question \"CHOOSE OPTION: \"";

// Each death test runs in a process of its own, started afresh, so that the
// edit-overflow count and the list of open files start empty. Under an
// emulator the test program cannot start itself again (the host does not
// run the foreign binary), so there the death test forks the process that
// ctest started for this one test, which is as fresh.
#ifdef QUANTELO_DEATH_TESTS_FORK_ONLY
constexpr char deathteststyle[] = "fast";
#else
constexpr char deathteststyle[] = "threadsafe";
#endif

// The folder that a test started afresh for its death test is to use: the
// one its parent made, which removes it again.
constexpr char folderenv[] = "QUANTELO_ENDOFRUN_FOLDER";

// A scratch folder with data files, the current directory during the test,
// so that reports name the files as plain names.
class EndOfRun : public ::testing::Test {
 protected:
  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, deathteststyle);
    setlocation(where);
    if (const char* given = std::getenv(folderenv)) {
      dir = given;
    } else {
      folder = std::make_unique<testsupport::scratchfolder>("quantelo-endofrun");
      dir = folder->path();
      ::setenv(folderenv, dir.c_str(), 1);
    }
    std::filesystem::path d(dir);
    for (const char* name : {"amounts.txt", "days.txt", "other.txt"})
      std::ofstream(d / name) << "1\n";
    std::ofstream(d / "long.txt") << std::string(31, '7') << "\n";
    saved = std::filesystem::current_path();
    std::filesystem::current_path(dir);
  }
  void TearDown() override {
    std::filesystem::current_path(saved);
    if (folder) {
      ::unsetenv(folderenv);
      folder.reset();
    }
  }

  std::unique_ptr<testsupport::scratchfolder> folder;
  std::string dir;
  std::filesystem::path saved;
};

// Reads a whole number from the line as standard input.
std::function<void()> inintof(const char* line) {
  return [line] {
    testsupport::feedstdin(line);
    sysin.inimage();
    sysin.inint();
  };
}

// Each error of the table as the operation that meets it raises it, and its
// report: the report names the file exactly for the errors of an operation
// on a file object (the table's "file" column), whatever the operation.
TEST_F(EndOfRun, ErrorReports) {
  struct raised {
    int number;
    const char* filename;  // named in the report; "" for the others
    std::function<void()> raise;
    std::vector<testsupport::expectedline> closing = {};
  };
  const raised cases[] = {
      {1, "", [] { roundtointeger(1e300); }},
      {2, "", [] { raisefaults(fault::divisionbyzero); }},
      {3, "", [] { raisefaults(fault::overflow); }},
      {46, "", [] { workarray<double>()(0); }},
      {47, "", [] { workarray<std::int32_t>()(10000); }},
      {48, "", [] { blanks(-1); }},
      {81, "", [] { infile unnamed(""); }},
      {87, "sysin", inintof("   \n")},
      {88, "sysin", inintof("abc\n")},  // a non-numeric answer at the menu
      {89, "sysin", inintof("2147483648\n")},
      {91, "sysin",
       [] {
         testsupport::feedstdin("x\n");
         sysin.inimage();
         sysin.intext(-1);
       }},
      {94, "sysout", [] { sysout.outint(1, 133); }},
      {96, "sysout", [] { sysout.outfix(1.0, -1, 5); }},
      // A data file's line too long: the file is still open at the end.
      {105,
       "long.txt",
       [] {
         static infile f("long.txt");
         f.open(blanks(30));
         f.inimage();
       },
       {is("The file(s) long.txt"), anyline()}},
      {106, "sysout",
       [] {
         int full = ::open("/dev/full", O_WRONLY);
         ::dup2(full, 1);
         sysout.outtext(testsupport::text("choose"));
         sysout.outimage();
       }},
      {112, "sysin",
       [] {
         testsupport::feedstdin("");
         sysin.inimage();
         sysin.inimage();
       }},
  };
  std::set<int> tried;
  for (const raised& c : cases) {
    SCOPED_TRACE(c.number);
    tried.insert(c.number);
    EXPECT_EXIT(reportof(c.raise), testing::ExitedWithCode(1),
                diagnostics(testsupport::reportlines({c.number, c.filename, {where}, c.closing})));
  }
  std::vector<int> numbers = testsupport::errornumbers();
  EXPECT_EQ(tried, std::set<int>(numbers.begin(), numbers.end()))
      << "every error of the table is raised";
}

// A piece that does not fit into the rest of a diagnostic line starts a new
// one, and one longer than a line is cut to 80 characters.
TEST_F(EndOfRun, LongFilenameIsWrappedAndCut) {
  const std::string message = testsupport::errormessage(105);
  const std::string last = testsupport::text("errorterminated");
  EXPECT_EXIT(std::exit(errorend(runerror(105, std::string(100, 'n')))), testing::ExitedWithCode(1),
              diagnostics({endswith(" 105"), is(message), is(" Filename: "),
                           is(std::string(80, 'n')), holds({where}), is(last)}));
  // A piece that ends exactly at the 80th character still fits.
  EXPECT_EXIT(std::exit(errorend(runerror(105, std::string(69, 'n')))), testing::ExitedWithCode(1),
              diagnostics({endswith(" 105"), is(message), is(" Filename: " + std::string(69, 'n')),
                           holds({where}), is(last)}));
}

TEST_F(EndOfRun, NormalEndWritesThePendingLineAndNothingElse) {
  EXPECT_EXIT(
      {
        sysouttostderr();
        sysout.outtext("bye ");
        std::exit(endrun());
      },
      testing::ExitedWithCode(0), diagnostics({is("bye")}));
}

TEST_F(EndOfRun, NormalEndCountsEditOverflows) {
  EXPECT_EXIT(
      {
        sysouttostderr();
        sysout.outfix(0.5, 2, 3);
        std::exit(endrun());
      },
      testing::ExitedWithCode(0), diagnostics({is("***"), is("No. of text edit overflows: 1")}));
}

// After the report: the pending line of sysout, the edit-overflow count,
// then "Error terminated" as the last line.
TEST_F(EndOfRun, ErrorEndFinishesTheRunLikeANormalEnd) {
  EXPECT_EXIT(
      {
        sysouttostderr();
        sysout.outint(123, 2);
        std::exit(errorend(runerror(88, "sysin")));
      },
      testing::ExitedWithCode(1),
      diagnostics(testsupport::reportlines(
          {88, "sysin", {where}, {is("**"), is("No. of text edit overflows: 1")}})));
}

// Data files left open are named, newest first, and closed at the end.
class OpenFilesAtTheEnd : public EndOfRun {
 protected:
  // Opens a data file that stays open: the run's end is to close it.
  static void leaveopen(const char* name) {
    static std::deque<infile> kept;
    if (!kept.emplace_back(name).open(blanks(30))) std::exit(98);
  }
};

TEST_F(OpenFilesAtTheEnd, NormalEnd) {
  EXPECT_EXIT(
      {
        leaveopen("amounts.txt");
        infile closed("other.txt");
        closed.open(blanks(30));
        closed.close();
        leaveopen("days.txt");
        std::exit(endrun());
      },
      testing::ExitedWithCode(0),
      diagnostics({is("The file(s) days.txt, amounts.txt"), anyline()}));
}

TEST_F(OpenFilesAtTheEnd, ErrorEnd) {
  EXPECT_EXIT(
      {
        leaveopen("amounts.txt");
        std::exit(errorend(runerror(88, "amounts.txt")));
      },
      testing::ExitedWithCode(1),
      diagnostics(testsupport::reportlines(
          {88, "amounts.txt", {where}, {is("The file(s) amounts.txt"), anyline()}})));
}

}  // namespace
}  // namespace console
