// Data entry: the series typed at the keyboard, the text answer, and the
// series read from data files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "console/runerror.h"
#include "console/standardfiles.h"
#include "formula/formula.h"
#include "testsupport/digits.h"
#include "testsupport/errors.h"
#include "testsupport/feed.h"
#include "testsupport/scratchfolder.h"
#include "testsupport/testtexts.h"

namespace quantelo {
namespace {

using testsupport::g17;

using testsupport::errornumber;
using testsupport::errorof;

using testsupport::text;

// The lines that a reader writes, each ended by CR LF.
std::string written(const char* name) { return text(name) + "\r\n"; }

enum class reader { reals, reals1, integers };

std::string instruction(reader r) {
  switch (r) {
    case reader::reals: return written("endreals");
    case reader::reals1: return written("endreals1");
    case reader::integers: return written("endintegers");
  }
  return "";
}

class DataEntry : public ::testing::Test {
 protected:
  void SetUp() override { console::sysout.linesperpage(-1); }

  // Runs one keyboard reader on the given input; element(i) then gives
  // element i of the array it filled, as a real.
  std::int32_t readseries(reader r, const std::string& input) {
    testsupport::feedstdin(input);
    testsupport::capture out(1);
    std::int32_t n = 0;
    switch (r) {
      case reader::reals: n = f.read_in_reals(reals); break;
      case reader::reals1: n = f.read_in_reals1(reals); break;
      case reader::integers: n = f.read_in_integers(integers); break;
    }
    shown = out.text();
    current = r;
    return n;
  }
  double element(std::int32_t i) const {
    return current == reader::integers ? integers(i) : reals(i);
  }

  formula f;
  realarray reals;
  integerarray integers;
  reader current = reader::reals;
  std::string shown;  // what the reader wrote
};

TEST_F(DataEntry, SeriesReaders) {
  struct {
    const char* what;
    reader r;
    const char* input;
    std::vector<double> stored;  // elements 1 to n + 1, the terminator last
  } const cases[] = {
      {"reals ended by 0", reader::reals, "100\n250.5\n0\n", {100, 250.5, 0}},
      {"reals ended by a negative", reader::reals, "100\n-5\n", {100, -5}},
      {"reals, terminator first", reader::reals, "0\n", {0}},
      {"reals1 takes 0 as an observation", reader::reals1, "100\n0\n-1\n", {100, 0, -1}},
      {"reals1 takes -0.5, ends at -3", reader::reals1, "100\n-0.5\n-3\n", {100, -0.5, -3}},
      {"reals1, terminator first", reader::reals1, "-1\n", {-1}},
      {"integers ended by 0", reader::integers, "30\n60\n0\n", {30, 60, 0}},
      {"integers, terminator first", reader::integers, "0\n", {0}},
      {"integers, CR LF lines", reader::integers, "30\r\n-2\r\n", {30, -2}},
      {"only the first number of a line", reader::reals, "100 200\n0\n", {100, 0}},
      {"blank line inside a series", reader::reals, "100\n\n   \n250\n0\n", {100, 250, 0}},
      {"blank line inside integers", reader::integers, "30\n\n60\n0\n", {30, 60, 0}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    const auto n = static_cast<std::int32_t>(k.stored.size()) - 1;
    // Elements beyond the terminator keep what they held.
    reals(n + 2) = 555;
    integers(n + 2) = 555;

    // A line after the terminator stays for the next reader.
    EXPECT_EQ(readseries(k.r, std::string(k.input) + "77\n"), n);
    for (std::int32_t i = 1; i <= n + 1; ++i) {
      EXPECT_EQ(element(i), k.stored[static_cast<std::size_t>(i - 1)])
          << "element " << i << ": " << g17(element(i));
    }
    EXPECT_EQ(element(n + 2), 555);
    EXPECT_EQ(f.index2, n + 1);
    EXPECT_EQ(f.index1, n + 2);
    EXPECT_EQ(shown, written("onepervalue") + instruction(k.r) +
                         (n == 0 ? written("noobservations") : ""));
    console::sysin.inimage();
    EXPECT_EQ(console::sysin.inint(), 77);
  }
}

TEST_F(DataEntry, SeriesOfMostObservationsFillsTheArray) {
  std::string input;
  for (int i = 1; i <= 9998; ++i) input += std::to_string(i) + "\n";
  input += "0\n";
  EXPECT_EQ(readseries(reader::integers, input), 9998);
  EXPECT_EQ(integers(9998), 9998);
  EXPECT_EQ(integers(9999), 0);
  EXPECT_EQ(f.index1, 10000);
}

TEST_F(DataEntry, ObservationBeyondTheArrayIsError47BeforeItsLineIsRead) {
  // The 10000th line is no number: a reader that parsed it first would
  // end with error 88.
  std::string input;
  for (int i = 1; i <= 9999; ++i) input += "1.5\n";
  input += "x\n";
  auto e = errorof([&] { readseries(reader::reals, input); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->number(), 47);
  EXPECT_EQ(reals(9999), 1.5);
}

TEST_F(DataEntry, SeriesInputFaults) {
  struct {
    const char* what;
    reader r;
    const char* input;
    int error;
  } const cases[] = {
      {"end of input inside a series", reader::reals, "100\n", 87},
      {"a line that is no number", reader::reals1, "100\nabc\n", 88},
      {"a real for a day count", reader::integers, "30\n.5\n", 88},
  };
  for (const auto& k : cases) {
    auto e = errorof([&] { readseries(k.r, k.input); });
    ASSERT_TRUE(e) << k.what;
    EXPECT_EQ(e->number(), k.error) << k.what;
  }
}

TEST_F(DataEntry, PromptForText) {
  struct {
    const char* input;
    std::int32_t length;
    const char* expected;
  } const cases[] = {
      {"\n", 80, ""},         {"   \n", 80, ""},          {"  data.txt   \n", 80, "  data.txt"},
      {"a b\r\n", 80, "a b"}, {"abcdefgh\n", 5, "abcde"},
  };
  const std::string prompt = text("daysfile");
  for (const auto& k : cases) {
    testsupport::feedstdin(k.input);
    std::string got;
    std::string asked;
    {
      testsupport::capture out(1);
      got = f.prompt_for_text(prompt, k.length);
      asked = out.text();
    }
    EXPECT_EQ(got, k.expected) << '"' << k.input << '"';
    EXPECT_EQ(asked, prompt);
  }
}

TEST_F(DataEntry, PromptForTextReadsAFreshLine) {
  testsupport::feedstdin("left over\nanswer\n");
  console::sysin.inimage();
  testsupport::capture out(1);
  EXPECT_EQ(f.prompt_for_text("? ", 80), "answer");
}

// The two file readers: reals into a real array (the amounts), whole
// numbers into an integer array (the day counts).
enum class filereader { reals, integers };

const char* nameof(filereader r) { return r == filereader::reals ? "reals" : "whole numbers"; }

constexpr filereader bothreaders[] = {filereader::reals, filereader::integers};

// Data files made for each test in a folder of their own.
class FileReaders : public ::testing::Test {
 protected:
  std::string make(const std::string& name, const std::string& contents) {
    return folder.write(name, contents);
  }

  // Reads the file with the reader; stored(i) then gives element i of the
  // array it filled, as a real.
  void read(filereader r, const std::string& path) {
    if (r == filereader::reals) {
      f.read_file_to_array(path, reals);
    } else {
      f.read_file_to_integers(path, integers);
    }
  }
  double stored(filereader r, std::int32_t i) {
    return r == filereader::reals ? reals(i) : integers(i);
  }
  void set(filereader r, std::int32_t i, std::int32_t value) {
    if (r == filereader::reals) {
      reals(i) = value;
    } else {
      integers(i) = value;
    }
  }

  static std::size_t openfds() {
    return static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                      std::filesystem::directory_iterator()));
  }

  testsupport::scratchfolder folder{"quantelo-formula"};
  std::string dir = folder.path();
  formula f;
  realarray reals;
  integerarray integers;
};

TEST_F(FileReaders, StoreTheFirstNumberOfEachLine) {
  struct {
    const char* what;
    filereader r;
    std::string contents;
    std::vector<double> stored;
  } const cases[] = {
      {"three lines", filereader::reals, "10\n20.5\n30\n", {10, 20.5, 30}},
      {"empty file", filereader::reals, "", {}},
      {"empty last line", filereader::reals, "10\n20.5\n30\n\n", {10, 20.5, 30}},
      {"no line end after the last", filereader::reals, "10\n20.5\n30", {10, 20.5, 30}},
      {"CR LF lines", filereader::reals, "10\r\n20.5\r\n", {10, 20.5}},
      {"blank lines passed over", filereader::reals, "10\n\n   \n20.5\n", {10, 20.5}},
      {"only the first number of a line", filereader::reals, "10 99\n20.5 abc\n", {10, 20.5}},
      {"a line of 30 characters", filereader::reals, std::string(27, ' ') + "1&3\n", {1000}},
      {"blank lines only", filereader::reals, "\n\n", {}},
      {"three lines", filereader::integers, "30\n60\n90\n", {30, 60, 90}},
      {"empty file", filereader::integers, "", {}},
      {"empty last line", filereader::integers, "30\n60\n90\n\n", {30, 60, 90}},
      {"no line end after the last", filereader::integers, "30\n60\n90", {30, 60, 90}},
      {"CR LF lines", filereader::integers, "30\r\n60\r\n", {30, 60}},
      {"blank lines passed over", filereader::integers, "30\n60\n\n 90 days\n\n", {30, 60, 90}},
      {"only the first number of a line", filereader::integers, "30 99\n-60 x\n", {30, -60}},
      {"a line of 30 characters", filereader::integers, std::string(26, ' ') + "-365\n", {-365}},
      {"blank lines only", filereader::integers, "\n   \n", {}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.what) + ", " + nameof(k.r));
    const auto n = static_cast<std::int32_t>(k.stored.size());
    std::string path = make("series", k.contents);
    set(k.r, n + 1, 555);
    f.index2 = 123;
    std::size_t before = openfds();
    read(k.r, path);
    EXPECT_EQ(openfds(), before) << "the file is closed again";
    EXPECT_EQ(f.index1, n + 1);
    EXPECT_EQ(f.index2, 123);
    for (std::int32_t i = 1; i <= n; ++i) {
      EXPECT_EQ(stored(k.r, i), k.stored[static_cast<std::size_t>(i - 1)])
          << "element " << i << ": " << g17(stored(k.r, i));
    }
    EXPECT_EQ(stored(k.r, n + 1), 555);
  }
}

TEST_F(FileReaders, MissingFileReadsAsEmpty) {
  for (filereader r : bothreaders) {
    SCOPED_TRACE(nameof(r));
    set(r, 1, 555);
    read(r, dir + "/nosuchfile");
    EXPECT_EQ(f.index1, 1);
    EXPECT_EQ(stored(r, 1), 555);
  }
}

// Each read tells whether its file could be opened, so that a file that
// cannot be opened is told apart from one that holds no numbers. The cases
// alternate, so that an outcome left from the read before shows.
TEST_F(FileReaders, LastFileOpenedTellsWhetherTheFileCouldBeOpened) {
  struct outcomecase {
    const char* what;
    std::string path;
    bool opened;
    std::int32_t count;
  };
  std::vector<outcomecase> cases = {
      {"a file with numbers", make("numbers", "10\n20\n30\n"), true, 3},
      {"a missing file", dir + "/nosuchfile", false, 0},
      {"an empty file", make("empty", ""), true, 0},
      {"a directory", dir, false, 0},
      {"a file of blank lines", make("blank", "\n   \n"), true, 0},
      {"a name with a missing folder", dir + "/nosuchfolder/numbers", false, 0},
  };
  // Root may read any file; for other users a file without permissions
  // cannot be opened.
  if (::geteuid() != 0) {
    std::string locked = make("locked", "10\n");
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    cases.push_back({"a file that may not be read", locked, false, 0});
    cases.push_back({"a file with numbers again", dir + "/numbers", true, 3});
  }
  for (filereader r : bothreaders) {
    for (const outcomecase& k : cases) {
      SCOPED_TRACE(std::string(k.what) + ", " + nameof(r));
      read(r, k.path);
      EXPECT_EQ(f.lastfileopened(), k.opened);
      EXPECT_EQ(f.index1, k.count + 1);
    }
  }
}

TEST_F(FileReaders, FileFaultsNameTheFile) {
  struct {
    const char* what;
    filereader r;
    const char* contents;
    int error;
  } const cases[] = {
      {"a line of 31 characters", filereader::reals, "10\n1234567890123456789012345678901\n", 105},
      {"a line of 31 characters", filereader::integers, "1234567890123456789012345678901\n", 105},
      {"a line with no number", filereader::reals, "10\nabc\n", 88},
      {"a line with no whole number", filereader::integers, "30\n-\n", 88},
      {"a number beyond the double range", filereader::reals, "1&400\n", 89},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.what) + ", " + nameof(k.r));
    std::string path = make("faulty", k.contents);
    auto e = errorof([&] { read(k.r, path); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->number(), k.error);
    EXPECT_EQ(e->filename(), path);
  }
}

// The arrays hold 9999 values; a 10000th number in the file is error 47.
TEST_F(FileReaders, TenThousandthNumberIsError47) {
  std::string lines;
  for (int i = 1; i <= 9999; ++i) lines += std::to_string(i) + "\n";
  for (filereader r : bothreaders) {
    SCOPED_TRACE(nameof(r));
    read(r, make("full", lines));
    EXPECT_EQ(f.index1, 10000);
    EXPECT_EQ(stored(r, 9999), 9999.0);
    EXPECT_EQ(errornumber([&] { read(r, make("over", lines + "10000\n")); }), 47);
  }
}

TEST_F(FileReaders, EmptyFileNameIsError81WithoutAFileName) {
  for (filereader r : bothreaders) {
    SCOPED_TRACE(nameof(r));
    auto e = errorof([&] { read(r, ""); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->number(), 81);
    EXPECT_EQ(e->filename(), "");
  }
}

}  // namespace
}  // namespace quantelo
