// The print file's whole writes: breakouttext, and outline with a fixed
// line. Each must hand the system the bytes, and make the write calls, that
// the general path makes, outtext followed by breakoutimage or outimage:
// with nothing pending one write of the text as it stands, and otherwise
// the pending line first, breaking where the general path breaks it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fcntl.h>

#include <memory>
#include <string>
#include <vector>

#include "console/fixedline.h"
#include "console/printfile.h"
#include "console/runerror.h"
#include "console/standardfiles.h"
#include "testsupport/feed.h"

namespace console {
namespace {

using testsupport::writes;

// A print file on a packet socket.
class packetfile : public testsupport::packets {
 public:
  explicit packetfile(int linelength = standardlinelength)
      : file_("packets", writer(), linelength) {}
  printfile& out() { return file_; }

 private:
  printfile file_;
};

std::string xs(std::size_t n) { return std::string(n, 'x'); }

TEST(BreakOutText, WritesWhatOuttextAndBreakoutimageWrite) {
  std::string line(132, 'y');
  line[0] = '1';
  line[131] = '2';
  std::string longer = line + "345";
  struct {
    const char* what;
    std::string pending;  // put in with outtext first
    std::string text;
    writes expected;
  } const cases[] = {
      {"a prompt", "", "CHOOSE OPTION: ", {"CHOOSE OPTION: "}},
      {"trailing blanks kept", "", "ab  ", {"ab  "}},
      {"nothing", "", "", {}},
      {"one character", "", "7", {"7"}},
      {"a whole line", "", line, {line}},
      {"after pending text", "Principal?: ", "\x1b[2J", {"Principal?: \x1b[2J"}},
      {"nothing after pending text", "abc", "", {"abc"}},
      {"a text that fits the pending line", xs(130), "ab", {xs(130) + "ab"}},
      {"a text that does not", xs(131), "ab", {xs(131) + "\r\n", "ab"}},
      // Even an empty line is too short: it goes out first.
      {"longer than a line", "", longer, {"\r\n", line + "\r\n", "345"}},
      {"longer than a line after pending text", "ab", longer, {"ab\r\n", line + "\r\n", "345"}},
  };
  for (const auto& c : cases) {
    packetfile file;
    file.out().outtext(c.pending);
    file.out().breakouttext(c.text);
    packetfile general;
    general.out().outtext(c.pending);
    general.out().outtext(c.text);
    general.out().breakoutimage();
    writes taken = file.taken();
    EXPECT_EQ(taken, c.expected) << c.what;
    EXPECT_EQ(taken, general.taken()) << c.what;
    EXPECT_EQ(file.out().pos(), 1u) << c.what;
    EXPECT_EQ(file.out().image(), std::string(132, ' ')) << c.what;
    EXPECT_FALSE(file.out().pending()) << c.what;
  }
}

TEST(BreakOutText, AWriteThatFailsIsError106) {
  int fd = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  printfile out("sysout", fd, standardlinelength);
  try {
    out.breakouttext("CHOOSE OPTION: ");
    ADD_FAILURE() << "no error";
  } catch (const runerror& e) {
    EXPECT_EQ(e.number(), err::filefull);
  }
  ::close(fd);
}

// outline with a text and with the same text as a fixed line.
constexpr fixedline menuline = "TYPE OF SIMPLE INTEREST                           ";
constexpr fixedline blankline = "          ";
constexpr fixedline emptyline = "";
constexpr fixedline dotline = " 0   -  EXIT                                            .";

TEST(Outline, WritesWhatOuttextAndOutimageWrite) {
  struct {
    const char* what;
    std::string pending;
    lineview line;
    writes expected;
  } const cases[] = {
      {"trailing blanks dropped", "", menuline, {"TYPE OF SIMPLE INTEREST\r\n"}},
      {"a blank line", "", blankline, {"\r\n"}},
      {"an empty line", "", emptyline, {"\r\n"}},
      {"a line ending in a character", "", dotline,
       {" 0   -  EXIT                                            .\r\n"}},
      {"after pending text", "ab", menuline, {"abTYPE OF SIMPLE INTEREST\r\n"}},
      {"after pending text, blanks", "ab", blankline, {"ab\r\n"}},
      // 50 characters do not fit behind 90, though the 23 before the
      // blanks would: the pending line goes out first.
      {"a line that does not fit the pending one", xs(90), menuline,
       {xs(90) + "\r\n", "TYPE OF SIMPLE INTEREST\r\n"}},
      {"one that just fits", xs(82), menuline, {xs(82) + "TYPE OF SIMPLE INTEREST\r\n"}},
  };
  for (const auto& c : cases) {
    // The fixed line, and the general path: its text into the image.
    for (bool fixed : {false, true}) {
      packetfile file;
      file.out().linesperpage(-1);
      file.out().outtext(c.pending);
      if (fixed) {
        file.out().outline(c.line);
      } else {
        file.out().outtext(c.line.text);
        file.out().outimage();
      }
      EXPECT_EQ(file.taken(), c.expected) << c.what << (fixed ? ", fixed" : "");
      EXPECT_EQ(file.out().line(), 1 + static_cast<std::int32_t>(c.expected.size())) << c.what;
      EXPECT_EQ(file.out().image(), std::string(132, ' ')) << c.what;
    }
  }
}

// A text longer than the line does not fit even an empty one: the empty
// line goes out first, then the pieces.
TEST(Outline, ATextLongerThanTheLineGoesOutInPieces) {
  std::string t(140, 'z');
  packetfile file;
  file.out().outline(t);
  EXPECT_EQ(file.taken(),
            (writes{"\r\n", std::string(132, 'z') + "\r\n", std::string(8, 'z') + "\r\n"}));
  EXPECT_EQ(file.out().line(), 4);
}

TEST(Outline, FixedLinesOnAShortImageGoThroughTheImage) {
  // On an image of 20 characters a fixed line of 50 is longer than the
  // line and goes out in pieces, as the text does.
  packetfile file(20);
  file.out().outline(menuline);
  EXPECT_EQ(file.taken(), (writes{"\r\n", "TYPE OF SIMPLE INTER\r\n", "EST\r\n", "\r\n"}));
}

// A page of two lines: the form feed goes in front of the third line and
// of every second one after it, whichever way the lines are written.
TEST(Outline, APageFullBeginsANewPage) {
  packetfile file;
  file.out().linesperpage(2);
  file.out().outline(dotline);
  file.out().outline("second");
  file.out().outline(menuline);
  file.out().outtext("x");
  file.out().outimage();
  file.out().outline(emptyline);
  EXPECT_EQ(file.taken(), (writes{std::string(dotline.line()), "second\r\n",
                                  "\fTYPE OF SIMPLE INTEREST\r\n", "x\r\n", "\f\r\n"}));
  EXPECT_EQ(file.out().line(), 2);
}

TEST(Outline, LineSpacingCountsEveryWay) {
  packetfile file;
  file.out().linesperpage(-1);
  file.out().outline(menuline);
  file.out().outline("text");
  file.out().outtext("ab");
  file.out().outline(menuline);
  EXPECT_EQ(file.out().line(), 4);
}

TEST(FixedLine, HoldsTheTextAndItsLine) {
  constexpr fixedline inner = "a  b ";
  EXPECT_EQ(menuline.text(), "TYPE OF SIMPLE INTEREST                           ");
  EXPECT_EQ(menuline.line(), "TYPE OF SIMPLE INTEREST\r\n");
  EXPECT_EQ(blankline.line(), "\r\n");
  EXPECT_EQ(emptyline.text(), "");
  EXPECT_EQ(emptyline.line(), "\r\n");
  EXPECT_EQ(dotline.line(), std::string(dotline.text()) + "\r\n");
  EXPECT_EQ(inner.line(), "a  b\r\n");
}

}  // namespace
}  // namespace console
