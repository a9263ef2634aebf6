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
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "console/infile.h"
#include "console/runerror.h"
#include "console/standardfiles.h"
#include "console/text.h"
#include "testsupport/feed.h"

namespace console {
namespace {

// One line expected in a report on standard error.
struct expectedline {
  enum kind { exact, endswith, contains, anyline } how;
  std::string text;

  bool matches(const std::string& line) const {
    switch (how) {
      case exact: return line == text;
      case endswith:
        return line.size() >= text.size() &&
               line.compare(line.size() - text.size(), text.size(), text) == 0;
      case contains: return line.find(text) != std::string::npos;
      case anyline: return true;
    }
    return false;
  }
  void describe(std::ostream& os) const {
    const char* words[] = {"is", "ends with", "contains", "is any line"};
    os << words[how];
    if (how != anyline) os << " \"" << text << '"';
  }
};

expectedline is(std::string t) { return {expectedline::exact, std::move(t)}; }
expectedline endswith(std::string t) { return {expectedline::endswith, std::move(t)}; }
expectedline contains(std::string t) { return {expectedline::contains, std::move(t)}; }
expectedline anyline() { return {expectedline::anyline, {}}; }

// Matches what a death test wrote on standard error: diagnostic lines of
// at most 80 characters, each ended by CR LF, that match the given ones.
class reportmatcher {
 public:
  using is_gtest_matcher = void;

  explicit reportmatcher(std::vector<expectedline> lines) : lines_(std::move(lines)) {}

  bool MatchAndExplain(const std::string& text, std::ostream* os) const {
    std::ostringstream why;
    bool ok = check(text, why);
    if (os != nullptr) *os << why.str();
    return ok;
  }
  void DescribeTo(std::ostream* os) const {
    *os << "is " << lines_.size() << " lines of at most 80 characters ended by CR LF, where";
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      *os << "\n    line " << i + 1 << ' ';
      lines_[i].describe(*os);
    }
  }
  void DescribeNegationTo(std::ostream* os) const { *os << "is not such a report"; }

 private:
  bool check(const std::string& text, std::ostream& why) const {
    std::vector<std::string> got;
    for (std::size_t at = 0; at < text.size();) {
      std::size_t end = text.find("\r\n", at);
      if (end == std::string::npos) {
        why << "the last line is not ended by CR LF";
        return false;
      }
      std::string line = text.substr(at, end - at);
      if (line.find_first_of("\r\n") != std::string::npos) {
        why << "line " << got.size() + 1 << " holds a CR or LF of its own";
        return false;
      }
      if (line.size() > 80) {
        why << "line " << got.size() + 1 << " has " << line.size() << " characters";
        return false;
      }
      got.push_back(line);
      at = end + 2;
    }
    if (got.size() != lines_.size()) {
      why << "it has " << got.size() << " lines";
      return false;
    }
    for (std::size_t i = 0; i < got.size(); ++i) {
      if (!lines_[i].matches(got[i])) {
        why << "line " << i + 1 << " is \"" << got[i] << '"';
        return false;
      }
    }
    return true;
  }

  std::vector<expectedline> lines_;
};

testing::Matcher<const std::string&> report(std::vector<expectedline> lines) {
  return reportmatcher(std::move(lines));
}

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

class EndOfRun : public ::testing::Test {
 protected:
  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, deathteststyle);
    setlocation(where);
  }
};

TEST_F(EndOfRun, NonNumericAnswerAtTheMenu) {
  EXPECT_EXIT(reportof([] {
                testsupport::feedstdin("abc\n");
                sysin.inimage();
                sysin.inint();
              }),
              testing::ExitedWithCode(1),
              report({endswith(" 88"), is("file.In...:  Non-numeric item."), is(" Filename: sysin"),
                      contains(where), is("Error terminated")}));
}

TEST_F(EndOfRun, ErrorReports) {
  struct {
    int number;
    const char* filename;
    const char* message;
  } const cases[] = {
      {87, "sysin", "file.In...:  Attempt to read through end of file."},
      {89, "sysin", "file.In...:  Numeric item is out of range."},
      {105, "amounts.txt", "file.In...:  Input image too long."},
      {112, "sysin", "End of file has been encountered already."},
      {94, "sysout", "file.Out...(...,w):  w > file.image.Length"},
      {96, "sysout", "file.Out...(...,n,...):  Fraction size specification n is negative."},
      {81, "", "new ...file: FILENAME == notext."},
      {2, "", "Floating point division by zero."},
      {47, "", "Array index value is out of bounds."},
      {1, "", "Invalid floating point operation."},
      {3, "", "Floating point overflow."},
      {46, "", "Array index value is out of bounds."},
      {48, "", "Blanks(n):  n is negative or too large."},
      {88, "data.txt", "file.In...:  Non-numeric item."},
      {91, "sysin", "file.Intext(n):  n is negative or too large."},
      {106, "sysout", "file.Out...:  The file is full."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    std::vector<expectedline> lines = {endswith(std::string(" ") += std::to_string(c.number)),
                                       is(c.message)};
    if (*c.filename != '\0') lines.push_back(is(std::string(" Filename: ") + c.filename));
    lines.push_back(contains(where));
    lines.push_back(is("Error terminated"));
    EXPECT_EXIT(std::exit(errorend(runerror(c.number, c.filename))), testing::ExitedWithCode(1),
                report(lines));
  }
}

// A piece that does not fit into the rest of a diagnostic line starts a new
// one, and one longer than a line is cut to 80 characters.
TEST_F(EndOfRun, LongFilenameIsWrappedAndCut) {
  EXPECT_EXIT(std::exit(errorend(runerror(105, std::string(100, 'n')))), testing::ExitedWithCode(1),
              report({endswith(" 105"), is("file.In...:  Input image too long."), is(" Filename: "),
                      is(std::string(80, 'n')), contains(where), is("Error terminated")}));
  // A piece that ends exactly at the 80th character still fits.
  EXPECT_EXIT(
      std::exit(errorend(runerror(105, std::string(69, 'n')))), testing::ExitedWithCode(1),
      report({endswith(" 105"), is("file.In...:  Input image too long."),
              is(" Filename: " + std::string(69, 'n')), contains(where), is("Error terminated")}));
}

TEST_F(EndOfRun, NormalEndWritesThePendingLineAndNothingElse) {
  EXPECT_EXIT(
      {
        sysouttostderr();
        sysout.outtext("bye ");
        std::exit(endrun());
      },
      testing::ExitedWithCode(0), report({is("bye")}));
}

TEST_F(EndOfRun, NormalEndCountsEditOverflows) {
  EXPECT_EXIT(
      {
        sysouttostderr();
        sysout.outfix(0.5, 2, 3);
        std::exit(endrun());
      },
      testing::ExitedWithCode(0), report({is("***"), is("No. of text edit overflows: 1")}));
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
      report({endswith(" 88"), is("file.In...:  Non-numeric item."), is(" Filename: sysin"),
              contains(where), is("**"), is("No. of text edit overflows: 1"),
              is("Error terminated")}));
}

TEST_F(EndOfRun, FullStandardOutputIsError106) {
  EXPECT_EXIT(reportof([] {
                int full = ::open("/dev/full", O_WRONLY);
                ::dup2(full, 1);
                sysout.outtext("CHOOSE OPTION: ");
                sysout.outimage();
              }),
              testing::ExitedWithCode(1),
              report({endswith(" 106"), is("file.Out...:  The file is full."),
                      is(" Filename: sysout"), contains(where), is("Error terminated")}));
}

// Data files left open are named, newest first, and closed at the end.
class OpenFilesAtTheEnd : public EndOfRun {
 protected:
  void SetUp() override {
    EndOfRun::SetUp();
    // The same folder in the death test's own process, which runs the test
    // again from the start.
    dir = std::filesystem::path(testing::TempDir()) /
          ("quantelo-console-" +
           std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(dir);
    for (const char* name : {"amounts.txt", "days.txt", "other.txt"}) {
      std::ofstream(dir / name) << "1\n";
    }
    saved = std::filesystem::current_path();
    std::filesystem::current_path(dir);
  }
  void TearDown() override {
    std::filesystem::current_path(saved);
    std::filesystem::remove_all(dir);
  }

  // Opens a data file that stays open: the run's end is to close it.
  static void leaveopen(const char* name) {
    static std::deque<infile> kept;
    if (!kept.emplace_back(name).open(blanks(30))) std::exit(98);
  }

  std::filesystem::path dir;
  std::filesystem::path saved;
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
      testing::ExitedWithCode(0), report({is("The file(s) days.txt, amounts.txt"), anyline()}));
}

TEST_F(OpenFilesAtTheEnd, ErrorEnd) {
  EXPECT_EXIT(
      {
        leaveopen("amounts.txt");
        std::exit(errorend(runerror(88, "amounts.txt")));
      },
      testing::ExitedWithCode(1),
      report({endswith(" 88"), is("file.In...:  Non-numeric item."), is(" Filename: amounts.txt"),
              contains(where), is("The file(s) amounts.txt"), anyline(), is("Error terminated")}));
}

}  // namespace
}  // namespace console
