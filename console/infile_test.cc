// Input files: reading lines into the image, end of file, the item search,
// inint, inchar and intext on standard input, and the data files.
#include "console/infile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "console/os.h"
#include "console/runerror.h"
#include "console/standardfiles.h"
#include "console/text.h"
#include "testsupport/errors.h"
#include "testsupport/fedfile.h"
#include "testsupport/feed.h"
#include "testsupport/scratchfolder.h"
#include "testsupport/seed.h"

namespace console {
namespace {

using testsupport::errorof;
using testsupport::expecterror;
using testsupport::fedfile;
using testsupport::padded;

// The largest resident size of the process so far.
long peakkilobytes() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// A line of n characters that are not all alike, so that a shifted or cut
// copy shows.
std::string pattern(std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += static_cast<char>('a' + i % 26);
  return s;
}

// After end of file: character 25, then blanks.
std::string endfileimage(std::size_t length = standardlinelength) {
  return std::string(1, '\x19') + std::string(length - 1, ' ');
}

struct linecase {
  const char* name;
  std::string input;
  std::vector<std::string> lines;  // the lines read, in order
  int error;                       // of the inimage after them; 0: end of file
};

TEST(Inimage, ReadsLinesUpToEndOfFile) {
  const std::string s132 = pattern(132);
  const std::string s133 = pattern(133);
  const linecase cases[] = {
      {"LF", "12\n", {"12"}, 0},
      {"CR LF", "12\r\n", {"12"}, 0},
      {"LF and CR LF mixed", "a\r\nb\nc\r\n", {"a", "b", "c"}, 0},
      {"last line without LF", "a\nb", {"a", "b"}, 0},
      {"CR not before LF is kept", "a\rb\r\r\n", {"a\rb\r"}, 0},
      {"TAB is kept", "\tx\n", {"\tx"}, 0},
      {"empty lines", "\n\r\n", {"", ""}, 0},
      {"132 characters fit", s132 + "\n", {s132}, 0},
      {"132 characters and CR LF fit", s132 + "\r\n", {s132}, 0},
      {"132 characters at the end without LF", s132, {s132}, 0},
      {"133 characters", s133 + "\n", {}, err::imagetoolong},
      {"133 characters and CR LF", s133 + "\r\n", {}, err::imagetoolong},
      {"133 characters at the end without LF", s133, {}, err::imagetoolong},
      {"a long line after a good one", "ok\n" + s133 + "\n", {"ok"}, err::imagetoolong},
      {"Ctrl-Z at the start of a line", "a\n\x1a\nb\n", {"a"}, 0},
      {"Ctrl-Z followed by text", "\x1arest\n", {}, 0},
      {"Ctrl-Z inside a line is a character", "a\x1a\n", {"a\x1a"}, 0},
      {"empty stream", "", {}, 0},
  };
  for (const linecase& c : cases) {
    SCOPED_TRACE(c.name);
    fedfile f(c.input);
    for (const std::string& line : c.lines) {
      f->inimage();
      EXPECT_FALSE(f->endfile());
      EXPECT_EQ(f->image(), padded(line));
      EXPECT_EQ(f->pos(), 1u);
    }
    if (c.error != 0) {
      expecterror(c.error, "input", [&] { f->inimage(); });
      continue;
    }
    // End of file is met once without error; the next inimage is error 112.
    f->inimage();
    EXPECT_TRUE(f->endfile());
    EXPECT_EQ(f->image(), endfileimage());
    EXPECT_EQ(f->pos(), 1u);
    expecterror(err::endfilealready, "input", [&] { f->inimage(); });
  }
}

// Lines of every length from 0 to 132, each beginning with a digit that
// shows its place, and the stream of them, ended by LF or (every third) CR
// LF. With straycr, some lines hold a CR that is not before the line end,
// which is kept.
struct linestream {
  std::vector<std::string> lines;
  std::string stream;
};

linestream everylength(std::size_t count, bool straycr) {
  linestream made;
  for (std::size_t i = 0; i < count; ++i) {
    std::string line = pattern((i * 37) % 133);
    if (!line.empty()) line[0] = static_cast<char>('0' + i % 10);
    if (straycr && i % 7 == 3 && line.size() > 2) line[1] = '\r';
    made.lines.push_back(line);
    made.stream += line + (i % 3 == 0 ? "\r\n" : "\n");
  }
  return made;
}

// Wherever the stream is cut into blocks for reading, each line arrives
// whole and exactly once: lines of every length from 0 to 132, ended by LF
// or CR LF, over several hundred kilobytes.
TEST(Inimage, DeliversEachLineOfALongStreamWhole) {
  auto [lines, stream] = everylength(6000, false);
  fedfile f(stream);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    f->inimage();
    ASSERT_EQ(f->image(), padded(lines[i])) << "line " << i + 1;
  }
  f->inimage();
  EXPECT_TRUE(f->endfile());
}

// A CR LF split between two reads is still one line end, a line that
// reaches across reads keeps its limit of 132 characters, and each line
// arrives whole and once. The stream comes through a pipe in small pieces
// of random lengths, and every read ends at a piece's end, so the reads
// split the lines at places of the test's choosing whatever block size the
// line source asks for: first with a cut after every CR, so that each CR LF
// is split, then at random places only.
TEST(Inimage, LinesSplitAcrossReads) {
  auto [lines, stream] = everylength(300, true);
  const std::string s132 = pattern(132);
  stream += s132 + "\r\nend\n" + pattern(133) + "\r\n";
  std::mt19937_64 g(testsupport::seed());
  for (bool cutaftercr : {true, false}) {
    SCOPED_TRACE(cutaftercr ? "a cut after every CR" : "cuts at random only");
    std::vector<std::size_t> pieces;
    std::size_t last = 0;
    for (std::size_t at = 1; at <= stream.size(); ++at) {
      bool cut = g() % 5 == 0 || (cutaftercr && stream[at - 1] == '\r');
      if (cut) {
        pieces.push_back(at - last);
        last = at;
      }
    }
    testsupport::piecedpipe pipe(stream, pieces);
    infile f("input", pipe.fd(), standardlinelength);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      f.inimage();
      ASSERT_EQ(f.image(), padded(lines[i])) << "line " << i + 1;
    }
    f.inimage();
    EXPECT_EQ(f.image(), s132);
    f.inimage();
    EXPECT_EQ(f.image(), padded("end"));
    expecterror(err::imagetoolong, "input", [&] { f.inimage(); });
  }
}

// A long input is read through a buffer of a few blocks, not held whole:
// 64 MB of lines through a pipe raise the peak memory of the process by
// far less than their size.
TEST(Inimage, ALongInputIsNotHeldWhole) {
  const std::string line = pattern(63) + "\n";
  constexpr std::size_t count = 1 << 20;
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  std::thread writer([&] {
    std::string block;
    for (int i = 0; i < 1024; ++i) block += line;
    for (std::size_t written = 0; written < count; written += 1024) {
      if (!console::os::writeall(ends[1], block.data(), block.size())) break;
    }
    ::close(ends[1]);
  });
  long before = peakkilobytes();
  {
    infile f("input", ends[0], standardlinelength);
    std::size_t read = 0;
    for (f.inimage(); !f.endfile(); f.inimage()) ++read;
    EXPECT_EQ(read, count);
  }
  writer.join();
  ::close(ends[0]);
  EXPECT_LT(peakkilobytes() - before, 8 * 1024);
}

struct intcase {
  const char* input;
  std::int32_t value;
  int error;  // 0: value is read
  char next;  // the character after the item
};

TEST(Inint, ReadsAnIntegerItem) {
  constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
  const intcase cases[] = {
      {"  -  17\n", -17, 0, ' '},
      {"+5\n", 5, 0, ' '},
      {"12abc\n", 12, 0, 'a'},
      {"2.9\n", 2, 0, '.'},
      {"007,5\n", 7, 0, ','},
      {"12\r\n", 12, 0, ' '},
      {"\t 42\n", 42, 0, ' '},
      {"\n  \n\t\n3\n", 3, 0, ' '},  // an empty answer waits for another line
      {"2147483647\n", 2147483647, 0, ' '},
      {"-2147483648\n", lowest, 0, ' '},
      {"2147483648\n", 0, err::outofrange, 0},
      {"-2147483649\n", 0, err::outofrange, 0},
      {"99999999999999999999\n", 0, err::outofrange, 0},
      {"18446744073709551617\n", 0, err::outofrange, 0},  // 2^64 + 1
      {"abc 88\n", 0, err::nonnumeric, 0},
      {"-\n", 0, err::nonnumeric, 0},
      {"- x\n", 0, err::nonnumeric, 0},
      {"+-1\n", 0, err::nonnumeric, 0},
      {".5\n", 0, err::nonnumeric, 0},
      {"   \n", 0, err::readthroughend, 0},
      {"", 0, err::readthroughend, 0},
  };
  for (const intcase& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.input << '"');
    testsupport::feedstdin(c.input);
    sysin.inimage();
    if (c.error != 0) {
      expecterror(c.error, "sysin", [] { sysin.inint(); });
      continue;
    }
    EXPECT_EQ(sysin.inint(), c.value);
    EXPECT_EQ(sysin.inchar(), c.next);
  }
}

// What is left on the line after an answer is searched first, and the
// search goes on into the next line.
TEST(Inint, ItemSearchStartsWithTheRestOfTheLine) {
  testsupport::feedstdin("1000 73\n\n   \n365\n");
  sysin.inimage();
  EXPECT_EQ(sysin.inint(), 1000);
  EXPECT_EQ(sysin.inint(), 73);
  EXPECT_EQ(sysin.inint(), 365);
  EXPECT_EQ(sysin.image(), padded("365"));
  expecterror(err::readthroughend, "sysin", [] { sysin.inint(); });
  expecterror(err::endfilealready, "sysin", [] { sysin.inimage(); });
}

TEST(Inchar, TakesCharactersAndReadsANewLineWhenUsedUp) {
  testsupport::feedstdin("xy\n\n");
  sysin.inimage();
  EXPECT_EQ(sysin.inchar(), 'x');
  EXPECT_EQ(sysin.inchar(), 'y');
  for (int i = 3; i <= 132; ++i) ASSERT_EQ(sysin.inchar(), ' ') << i;
  EXPECT_EQ(sysin.pos(), 133u);

  EXPECT_EQ(sysin.inchar(), ' ');  // the empty line
  EXPECT_EQ(sysin.pos(), 2u);
  for (int i = 2; i <= 132; ++i) sysin.inchar();

  EXPECT_EQ(sysin.inchar(), '\x19');  // end of file, character 25: no error yet
  EXPECT_TRUE(sysin.endfile());
  for (int i = 2; i <= 132; ++i) sysin.inchar();
  expecterror(err::endfilealready, "sysin", [] { sysin.inchar(); });
}

TEST(Intext, TakesNCharactersFromTheImage) {
  const std::string longline = std::string(80, 'a') + " 42";
  testsupport::feedstdin("hello\n" + longline + "\nab\ncd\n");

  sysin.inimage();
  EXPECT_EQ(sysin.intext(80), "hello" + std::string(75, ' '));
  EXPECT_EQ(sysin.pos(), 81u);

  // Only the first 80 characters of a longer answer; the rest stays.
  sysin.inimage();
  EXPECT_EQ(sysin.intext(80), std::string(80, 'a'));
  EXPECT_EQ(sysin.inint(), 42);

  // A text longer than the rest of the line goes on in the next line.
  sysin.inimage();
  EXPECT_EQ(sysin.intext(134), padded("ab") + "cd");

  EXPECT_EQ(sysin.intext(0), "");
  EXPECT_EQ(sysin.pos(), 3u);
  expecterror(err::intextrange, "sysin", [] { sysin.intext(-1); });
  expecterror(err::intextrange, "sysin", [] { sysin.intext(32001); });

  // The longest text, 32000 characters, across as many lines as it takes.
  std::string lines;
  for (int i = 0; i < 250; ++i) lines += "ab\n";
  testsupport::feedstdin(lines);
  sysin.inimage();
  std::string text = sysin.intext(32000);
  EXPECT_EQ(text.size(), 32000u);
  EXPECT_EQ(text.substr(0, 134), padded("ab") + "ab");
}

// Data files are named files read through their own line buffer.
class DataFile : public ::testing::Test {
 protected:
  void TearDown() override {
    for (auto& f : files) f->close();
  }

  std::string write(const std::string& name, const std::string& bytes) {
    return folder.write(name, bytes);
  }

  // A data file for path, closed again at the end of the test even when
  // the test ends in an error.
  infile& file(const std::string& path) {
    files.push_back(std::make_unique<infile>(path));
    return *files.back();
  }
  static bool open(infile& f, std::size_t length = 30) {
    return f.open(blanks(static_cast<int>(length)));
  }

  testsupport::scratchfolder folder{"quantelo-infile"};
  std::string dir = folder.path();
  std::vector<std::unique_ptr<infile>> files;
};

TEST_F(DataFile, ReadsUntilEndOfFile) {
  std::string path = write("amounts", "1\n2.5\r\n\n  -3\n");
  infile& f = file(path);
  EXPECT_TRUE(f.endfile());  // closed
  ASSERT_TRUE(open(f));
  EXPECT_FALSE(f.endfile());
  EXPECT_EQ(f.image(), blanks(30));
  EXPECT_EQ(f.pos(), 31u);  // the first read starts with a new line

  std::vector<double> values;
  for (;;) {
    f.inimage();
    if (f.endfile()) break;
    values.push_back(f.inreal());  // the empty line is passed over
  }
  EXPECT_EQ(values, (std::vector<double>{1.0, 2.5, -3.0}));
  EXPECT_EQ(f.image(), endfileimage(30));
  expecterror(err::readthroughend, path, [&] { f.inreal(); });
  expecterror(err::endfilealready, path, [&] { f.inimage(); });

  EXPECT_TRUE(f.close());
  EXPECT_TRUE(f.endfile());
  EXPECT_EQ(f.image(), "");
  EXPECT_FALSE(f.close());
}

TEST_F(DataFile, IntegersTooAcrossLines) {
  std::string path = write("days", "60\n\n 30 x\n");
  infile& f = file(path);
  ASSERT_TRUE(open(f));
  f.inimage();
  EXPECT_EQ(f.inint(), 60);
  f.inimage();
  EXPECT_EQ(f.inint(), 30);
}

TEST_F(DataFile, LineLimitIsTheLengthOfItsOwnImage) {
  struct {
    std::size_t length;
    std::string line;
    bool fits;
  } const cases[] = {
      {30, pattern(30) + "\n", true},    // fits exactly
      {30, pattern(30) + "\r\n", true},  // the CR is not stored
      {30, pattern(30), true},           // last line without LF
      {30, pattern(31) + "\n", false},   // one too many
      {30, pattern(31), false},          // the same at the end of the file
      {5, pattern(5) + "\n", true},      // another length of image
      {5, pattern(6) + "\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.length << ": \"" << c.line << '"');
    std::string path = write("lines", c.line);
    infile& f = file(path);
    ASSERT_TRUE(open(f, c.length));
    if (c.fits) {
      f.inimage();
      EXPECT_EQ(f.image(), pattern(c.length));
    } else {
      expecterror(err::imagetoolong, path, [&] { f.inimage(); });
    }
    f.close();
  }
}

TEST_F(DataFile, ErrorsNameTheDataFile) {
  struct {
    const char* content;
    int error;
  } const cases[] = {
      {"abc\n", err::nonnumeric},
      {"5.\n", err::nonnumeric},
      {"1&999\n", err::outofrange},
      {"\n   \n", err::readthroughend},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    std::string path = write("bad", c.content);
    infile& f = file(path);
    ASSERT_TRUE(open(f));
    f.inimage();
    expecterror(c.error, path, [&] { f.inreal(); });
    f.close();
  }
}

TEST_F(DataFile, MissingFileIsNotOpened) {
  infile& f = file(dir + "/missing");
  EXPECT_FALSE(open(f));
  EXPECT_TRUE(f.endfile());
  EXPECT_FALSE(f.close());
  EXPECT_TRUE(f.endfile());
}

TEST(DataFileName, EmptyNameIsError81WithoutAFilename) {
  expecterror(err::nofilename, "", [] { infile f(""); });
}

}  // namespace
}  // namespace console
