// The print file: building output lines, integer fields, the bytes that
// outimage and breakoutimage write, pages, and a write that fails.
#include "console/printfile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "console/editoverflow.h"
#include "console/runerror.h"
#include "console/standardfiles.h"
#include "testsupport/errors.h"
#include "testsupport/feed.h"

namespace console {
namespace {

// A print file of 132 characters on a memory file; written() gives every
// byte it handed to the system so far.
class PrintFile : public ::testing::Test {
 protected:
  ~PrintFile() override { ::close(fd); }

  std::string written() const { return testsupport::contents(fd); }

  // The line as it stands in the image, up to pos.
  std::string pending() const { return out.image().substr(0, out.pos() - 1); }

  int fd = testsupport::feed("");
  printfile out{"test", fd, standardlinelength};
};

TEST_F(PrintFile, TextThatFillsTheLineStaysOnIt) {
  out.outtext("ab");
  out.outtext(std::string(130, 'x'));
  EXPECT_EQ(written(), "");
  EXPECT_EQ(out.pos(), 133u);
  out.outimage();
  EXPECT_EQ(written(), "ab" + std::string(130, 'x') + "\r\n");
}

TEST_F(PrintFile, TextOneLongerStartsANewLine) {
  out.outtext("ab");
  out.outtext(std::string(131, 'x'));
  EXPECT_EQ(written(), "ab\r\n");
  EXPECT_EQ(pending(), std::string(131, 'x'));
}

TEST_F(PrintFile, TextLongerThanALineGoesOutInPieces) {
  out.outtext("ab");
  std::string t(300, 'y');
  t[131] = '1';  // last of the first piece
  t[132] = '2';  // first of the second
  out.outtext(t);
  EXPECT_EQ(written(), "ab\r\n" + t.substr(0, 132) + "\r\n" + t.substr(132, 132) + "\r\n");
  EXPECT_EQ(pending(), t.substr(264));
  out.outtext("");
  EXPECT_EQ(out.pos(), 37u);
}

TEST_F(PrintFile, CharacterAfterAFullLineStartsANewLine) {
  out.outtext(std::string(131, 'x'));
  out.outchar('y');
  EXPECT_EQ(written(), "");
  out.outchar('z');
  EXPECT_EQ(written(), std::string(131, 'x') + "y\r\n");
  EXPECT_EQ(pending(), "z");
}

TEST_F(PrintFile, FieldThatDoesNotFitStartsANewLine) {
  out.outtext(std::string(128, 'x'));
  out.outint(5, 4);  // ends exactly at 132
  EXPECT_EQ(written(), "");
  out.outimage();
  out.outtext(std::string(129, 'x'));
  out.outint(5, 4);
  EXPECT_EQ(written(), std::string(128, 'x') + "   5\r\n" + std::string(129, 'x') + "\r\n");
  EXPECT_EQ(pending(), "   5");
}

struct intcase {
  std::int32_t i;
  std::int32_t w;
  const char* field;
};

TEST_F(PrintFile, IntegerFields) {
  const intcase cases[] = {
      {7, 1, "7"},
      {123, 2, "**"},
      {-5, 3, " -5"},
      {-5, 1, "*"},
      {42, -4, "42  "},
      {-42, -2, "**"},
      {0, 0, "0"},
      {-17, 0, "-17"},
      {123, 3, "123"},
      {std::numeric_limits<std::int32_t>::min(), 0, "-2147483648"},
      {std::numeric_limits<std::int32_t>::max(), 12, "  2147483647"},
      {1, 132, nullptr},  // 131 blanks and 1
  };
  for (const intcase& c : cases) {
    SCOPED_TRACE(testing::Message() << "outint(" << c.i << ", " << c.w << ")");
    std::string field = c.field != nullptr ? c.field : std::string(131, ' ') + "1";
    std::uint32_t before = editoverflow::value();
    out.outint(c.i, c.w);
    EXPECT_EQ(pending(), field);
    bool stars = field.find('*') != std::string::npos;
    EXPECT_EQ(editoverflow::value(), before + (stars ? 1u : 0u));
    out.breakoutimage();
  }
}

TEST_F(PrintFile, FieldWiderThanTheLineIsError94) {
  for (std::int32_t w : {133, -133, std::numeric_limits<std::int32_t>::min()}) {
    SCOPED_TRACE(w);
    testsupport::expecterror(err::fieldtoowide, "test", [&] { out.outint(1, w); });
  }
}

TEST_F(PrintFile, OutimageDropsTrailingBlanksBreakoutimageKeepsThem) {
  out.outtext("ab  ");
  out.outimage();
  out.outtext("ab  ");
  out.breakoutimage();
  out.breakoutimage();  // writes nothing
  out.outimage();       // an empty line
  out.outtext("   ");
  out.outimage();  // a blank line
  out.outtext("   ");
  out.breakoutimage();
  EXPECT_EQ(written(), "ab\r\nab  \r\n\r\n   ");
  EXPECT_EQ(out.pos(), 1u);
  EXPECT_EQ(out.image(), std::string(132, ' '));
}

TEST_F(PrintFile, OnlyOutimageCountsLines) {
  EXPECT_EQ(out.line(), 1);
  out.outtext("prompt: ");
  out.breakoutimage();
  EXPECT_EQ(out.line(), 1);
  out.outimage();
  out.outimage();
  EXPECT_EQ(out.line(), 3);
}

// Numbered lines on pages of each length: a form feed goes in front of
// the lines named, and the line count stands after the last line.
TEST(PrintFilePages, AFormFeedBeginsEachPage) {
  struct {
    const char* what;
    std::optional<std::int32_t> length;  // given to linesperpage
    int lines;
    std::vector<int> fed;  // the lines with a form feed in front
    std::int32_t lineafter;
  } const cases[] = {
      {"two lines a page", 2, 5, {3, 5}, 2},
      {"one line a page", 1, 3, {2, 3}, 2},
      {"the default, sixty lines", std::nullopt, 121, {61, 121}, 2},
      {"0, the default again", 0, 61, {61}, 2},
      {"after -1, never", -1, 200, {}, 201},
  };
  for (const auto& c : cases) {
    int fd = testsupport::feed("");
    printfile out("test", fd, standardlinelength);
    if (c.length) out.linesperpage(*c.length);
    std::string expected;
    for (int i = 1; i <= c.lines; ++i) {
      if (std::find(c.fed.begin(), c.fed.end(), i) != c.fed.end()) expected += '\f';
      expected += std::to_string(i) + "\r\n";
      out.outtext(std::to_string(i));
      out.outimage();
    }
    EXPECT_EQ(testsupport::contents(fd), expected) << c.what;
    EXPECT_EQ(out.line(), c.lineafter) << c.what;
    ::close(fd);
  }
}

TEST_F(PrintFile, LinesperpageReturnsThePreviousLength) {
  EXPECT_EQ(out.linesperpage(5), 60);
  EXPECT_EQ(out.linesperpage(0), 5);
  EXPECT_EQ(out.linesperpage(-1), 60);
  EXPECT_EQ(out.linesperpage(7), 2147483646);
}

TEST(PrintFileFull, WriteThatFailsIsError106) {
  int fd = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  printfile out("sysout", fd, standardlinelength);
  auto fails106 = [&](auto write) { testsupport::expecterror(err::filefull, "sysout", write); };
  out.outtext("CHOOSE OPTION: ");
  fails106([&] { out.breakoutimage(); });
  out.outtext("x");
  fails106([&] { out.outimage(); });
  fails106([&] { out.outimage(); });  // an empty line still writes CR LF
  ::close(fd);
}

}  // namespace
}  // namespace console
