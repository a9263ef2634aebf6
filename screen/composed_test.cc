// The cursor and colour sequences that the screen composes on the stack
// where nothing is pending, beside those it puts into the line piece by
// piece: the same bytes, the same write calls, for every number, and the
// pieces wherever something is pending or a number does not fit four
// digits.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "console/editoverflow.h"
#include "console/standardfiles.h"
#include "screen/screen.h"
#include "screen/sgr.h"
#include "testsupport/feed.h"

namespace quantelo {
namespace {

using testsupport::writes;

class Composed : public ::testing::Test {
 protected:
  void SetUp() override { console::sysout.linesperpage(-1); }
  screen scr;
};

// The digits as shortout writes them: no leading zeros, and from 10000 on,
// or below 0, a field of asterisks as wide as the digits of 9999 or 9 allow.
TEST_F(Composed, CursorSequencesOfEveryWidth) {
  struct {
    std::int32_t row, col;
    const char* bytes;
    bool overflows;
  } const cases[] = {
      {0, 0, "\x1b[0;0f", false},
      {9, 10, "\x1b[9;10f", false},
      {99, 100, "\x1b[99;100f", false},
      {999, 1000, "\x1b[999;1000f", false},
      {1000, 999, "\x1b[1000;999f", false},
      {9999, 9999, "\x1b[9999;9999f", false},
      {2017, 305, "\x1b[2017;305f", false},
      {10000, 5, "\x1b[****;5f", true},
      {5, 123456, "\x1b[5;****f", true},
      {-1, 5, "\x1b[*;5f", true},
      {7, -20, "\x1b[7;*f", true},
  };
  for (const auto& c : cases) {
    testsupport::packets out(1);
    std::uint32_t before = console::editoverflow::value();
    scr.movecursorto(c.row, c.col);
    EXPECT_EQ(out.taken(), writes{c.bytes}) << c.row << ";" << c.col;
    EXPECT_EQ(console::editoverflow::value() > before, c.overflows) << c.row << ";" << c.col;
  }
}

TEST_F(Composed, SgrPutcursorComposesEveryComposableNumber) {
  for (std::int32_t n = 0; n <= sgr::largestnumber; ++n) {
    char bytes[sgr::longestcursor];
    std::size_t length = sgr::putcursor(bytes, n, sgr::largestnumber - n);
    std::string expected =
        "\x1b[" + std::to_string(n) + ";" + std::to_string(sgr::largestnumber - n) + "f";
    ASSERT_EQ(std::string(bytes, length), expected);
  }
  EXPECT_TRUE(sgr::composable(0) && sgr::composable(9999));
  EXPECT_FALSE(sgr::composable(-1) || sgr::composable(10000));
}

// The writes of the general path of a sequence: its pieces put into the
// line one at a time, then breakoutimage.
template <class sequence>
writes bypieces(screen& scr, const sequence& pieces) {
  testsupport::packets out(1);
  screen::intoline line{scr};
  pieces(line);
  console::sysout.breakoutimage();
  return out.taken();
}

// Where nothing is pending, the composed sequences make the same bytes in
// the same writes as the general path, for every number they carry.
TEST_F(Composed, EveryComposedSequenceIsWhatItsPiecesWrite) {
  for (std::int32_t n = 0; n <= sgr::largestnumber; ++n) {
    std::int32_t col = sgr::largestnumber - n;
    testsupport::packets out(1);
    scr.movecursorto(n, col);
    ASSERT_EQ(out.taken(), bypieces(scr, [&](auto& o) { sgr::cursor(o, n, col); })) << n;
  }
  for (std::int32_t code = 0; code <= sgr::largestcode; ++code) {
    testsupport::packets out(1);
    scr.setbackground(code - sgr::textbase);
    ASSERT_EQ(out.taken(), bypieces(scr, [&](auto& o) { sgr::rendition(o, code); })) << code;
  }
}

// After pending text the pieces go in one at a time: near the end of the
// line a piece that does not fit starts a new one.
TEST_F(Composed, CursorAfterPendingTextBreaksWhereItsPiecesDo) {
  struct {
    std::size_t pending;
    writes expected;
  } const cases[] = {
      {12, {std::string(12, 'x') + "\x1b[12;34f"}},
      {124, {std::string(124, 'x') + "\x1b[12;34f"}},
      // ESC [ 12 reach column 132; ';' is the 133rd character.
      {128, {std::string(128, 'x') + "\x1b[12\r\n", ";34f"}},
      {129, {std::string(129, 'x') + "\x1b[\r\n", "12;34f"}},
      {131, {std::string(131, 'x') + "\r\n", "\x1b[12;34f"}},
  };
  for (const auto& c : cases) {
    testsupport::packets out(1);
    console::sysout.outtext(std::string(c.pending, 'x'));
    scr.movecursorto(12, 34);
    EXPECT_EQ(out.taken(), c.expected) << c.pending;
  }
}

TEST_F(Composed, ColourSequences) {
  struct {
    const char* what;
    void (*action)(screen&);
    writes expected;
  } const cases[] = {
      {"every text colour",
       [](screen& s) {
         for (std::int32_t c = s.black; c <= s.white; ++c) s.setbackground(c);
       },
       {"\x1b[30m", "\x1b[31m", "\x1b[32m", "\x1b[33m", "\x1b[34m", "\x1b[35m", "\x1b[36m",
        "\x1b[37m"}},
      {"a code of one digit", [](screen& s) { s.setbackground(-25); }, {"\x1b[5m"}},
      {"the largest code of two digits", [](screen& s) { s.setforeground(59); }, {"\x1b[99m"}},
      {"a code of three digits", [](screen& s) { s.setforeground(60); }, {"\x1b[100m"}},
      {"a negative code", [](screen& s) { s.setbackground(-31); }, {"\x1b[*m"}},
      {"after pending text",
       [](screen& s) {
         console::sysout.outtext("Interest: ");
         s.colr(s.green, s.black);
       },
       {"Interest: \x1b[42m", "\x1b[30m"}},
      // ESC [ reaches column 131; the code's two digits do not fit.
      {"after pending text near the end of the line",
       [](screen& s) {
         console::sysout.outtext(std::string(129, 'x'));
         s.setbackground(s.green);
       },
       {std::string(129, 'x') + "\x1b[\r\n", "32m"}},
  };
  for (const auto& c : cases) {
    testsupport::packets out(1);
    c.action(scr);
    EXPECT_EQ(out.taken(), c.expected) << c.what;
  }
}

TEST_F(Composed, PromptsAfterPendingTextGoInTheSameWrite) {
  testsupport::packets out(1);
  console::sysout.outtext("ab");
  scr.eraseandhome();
  console::sysout.outtext("cd");
  scr.eraserestofline();
  EXPECT_EQ(out.taken(), (writes{"ab\x1b[2J", "cd\x1b[K"}));
}

}  // namespace
}  // namespace quantelo
