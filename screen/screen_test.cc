// The bytes of the control sequences, how they are split into writes, and
// the waits for one input line.
#include "screen/screen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "console/standardfiles.h"
#include "screen/sgr.h"
#include "screen/shownrendition.h"
#include "testsupport/feed.h"

namespace quantelo {
namespace {

class Screen : public ::testing::Test {
 protected:
  void SetUp() override { console::sysout.linesperpage(-1); }

  std::string output(const std::function<void()>& action) {
    testsupport::capture out(1);
    action();
    return out.text();
  }

  screen scr;
};

TEST_F(Screen, ColourNumbers) {
  EXPECT_EQ(scr.black, 0);
  EXPECT_EQ(scr.red, 1);
  EXPECT_EQ(scr.green, 2);
  EXPECT_EQ(scr.yellow, 3);
  EXPECT_EQ(scr.blue, 4);
  EXPECT_EQ(scr.magneta, 5);
  EXPECT_EQ(scr.cyan, 6);
  EXPECT_EQ(scr.white, 7);
}

TEST_F(Screen, ShortoutWritesTheDigitsOnly) {
  struct {
    std::int32_t num;
    const char* digits;
  } const cases[] = {{0, "0"},     {9, "9"},     {10, "10"},     {99, "99"},
                     {100, "100"}, {999, "999"}, {1000, "1000"}, {9999, "9999"}};
  for (const auto& k : cases) {
    EXPECT_EQ(output([&] {
                scr.shortout(k.num);
                console::sysout.outchar('|');
                console::sysout.breakoutimage();
              }),
              std::string(k.digits) + "|");
  }
}

TEST_F(Screen, ControlSequencesAndTheirWrites) {
  // Each sequence goes out at once in a write of its own; colr is two.
  using w = std::vector<std::string>;
  struct {
    const char* what;
    std::function<void(screen&)> action;
    w expected;
  } const cases[] = {
      {"movecursorto(24, 15)", [](screen& s) { s.movecursorto(24, 15); }, w{"\x1b[24;15f"}},
      {"movecursorto(13, 0)", [](screen& s) { s.movecursorto(13, 0); }, w{"\x1b[13;0f"}},
      {"movecursorto(1, 100)", [](screen& s) { s.movecursorto(1, 100); }, w{"\x1b[1;100f"}},
      {"setforeground(red)", [](screen& s) { s.setforeground(s.red); }, w{"\x1b[41m"}},
      {"setbackground(red)", [](screen& s) { s.setbackground(s.red); }, w{"\x1b[31m"}},
      {"setforeground(white)", [](screen& s) { s.setforeground(s.white); }, w{"\x1b[47m"}},
      {"setbackground(black)", [](screen& s) { s.setbackground(s.black); }, w{"\x1b[30m"}},
      {"resetallmodi", [](screen& s) { s.resetallmodi(); }, w{"\x1b[0m"}},
      {"eraseandhome", [](screen& s) { s.eraseandhome(); }, w{"\x1b[2J"}},
      {"eraserestofline", [](screen& s) { s.eraserestofline(); }, w{"\x1b[K"}},
      {"colr(black, white)", [](screen& s) { s.colr(s.black, s.white); },
       w{"\x1b[40m", "\x1b[37m"}},
      {"colr(cyan, black)", [](screen& s) { s.colr(s.cyan, s.black); }, w{"\x1b[46m", "\x1b[30m"}},
  };
  for (const auto& k : cases) {
    testsupport::packets out(1);
    k.action(scr);
    EXPECT_EQ(out.taken(), k.expected) << k.what;
  }
}

TEST_F(Screen, PendingOutputGoesFirstInTheSameWrite) {
  testsupport::packets w(1);
  console::sysout.outtext("Principal?: ");
  scr.movecursorto(5, 20);
  EXPECT_EQ(w.taken(), (std::vector<std::string>{"Principal?: \x1b[5;20f"}));
}

TEST_F(Screen, WaitsTakeExactlyOneLine) {
  struct {
    const char* what;
    std::function<void(screen&)> wait;
    const char* shown;
  } const cases[] = {
      {"enter", [](screen& s) { s.enter(); }, "\x1b[24;15fHit ENTER to continue"},
      {"nocursorenter", [](screen& s) { s.nocursorenter(); }, "Hit ENTER to continue"},
      {"notimplemented", [](screen& s) { s.notimplemented(); },
       "\x1b[2J\x1b[10;30fNot implented\r\n\x1b[24;15fHit ENTER to continue"},
  };
  for (const auto& k : cases) {
    for (const char* line : {"abc\n", "\n", "17\n"}) {
      testsupport::feedstdin(std::string(line) + "42\n");
      EXPECT_EQ(output([&] { k.wait(scr); }), k.shown) << k.what << " " << line;
      console::sysin.inimage();
      EXPECT_EQ(console::sysin.inint(), 42) << k.what << " " << line;
    }
  }
}

TEST_F(Screen, NocursorenterShowsThePromptWhereTheCursorStands) {
  testsupport::feedstdin("\n");
  EXPECT_EQ(output([&] {
              scr.movecursorto(17, 26);
              scr.nocursorenter();
            }),
            "\x1b[17;26fHit ENTER to continue");
}

// What a continued program sends to set its colours again: the last
// background and text colours written, background first, and nothing once
// the attributes have been reset.
TEST_F(Screen, TheColoursLastWrittenCanBeSentAgain) {
  struct {
    const char* what;
    std::function<void(screen&)> actions;
    const char* again;
  } const cases[] = {
      {"colr(cyan, black)", [](screen& s) { s.colr(s.cyan, s.black); }, "\x1b[46m\x1b[30m"},
      {"a second colr replaces the first",
       [](screen& s) {
         s.colr(s.cyan, s.black);
         s.colr(s.red, s.white);
       },
       "\x1b[41m\x1b[37m"},
      {"the text colour alone", [](screen& s) { s.setbackground(s.green); }, "\x1b[32m"},
      {"the background alone", [](screen& s) { s.setforeground(s.yellow); }, "\x1b[43m"},
      {"reset after colr",
       [](screen& s) {
         s.colr(s.black, s.white);
         s.resetallmodi();
       },
       ""},
      {"colr after reset",
       [](screen& s) {
         s.resetallmodi();
         s.colr(s.blue, s.magneta);
       },
       "\x1b[44m\x1b[35m"},
      // Code 140 is no colour: the colours in force stay as they were.
      {"a number that is no colour",
       [](screen& s) {
         s.colr(s.red, s.black);
         s.setforeground(100);
       },
       "\x1b[41m\x1b[30m"},
  };
  for (const auto& k : cases) {
    shownrendition::forget();
    output([&] { k.actions(scr); });
    char sequences[shownrendition::composedsize];
    std::size_t n = shownrendition::compose(sequences);
    EXPECT_EQ(std::string(sequences, n), k.again) << k.what;
  }
  shownrendition::forget();
}

// The signal handlers compose in a buffer of their own what the screen
// writes through standard output: the same bytes for every code it sends.
TEST_F(Screen, TheHandlersComposeTheSequencesTheScreenWrites) {
  struct {
    std::function<void(screen&, std::int32_t)> write;
    std::int32_t code;
  } const kinds[] = {
      {[](screen& s, std::int32_t colour) { s.setbackground(colour); }, 30},
      {[](screen& s, std::int32_t colour) { s.setforeground(colour); }, 40},
  };
  for (const auto& k : kinds) {
    for (std::int32_t colour = scr.black; colour <= scr.white; ++colour) {
      char composed[sgr::longest];
      std::size_t n = sgr::put(composed, k.code + colour);
      EXPECT_EQ(output([&] { k.write(scr, colour); }), std::string(composed, n)) << k.code + colour;
    }
  }
  char reset[sgr::longest];
  std::size_t n = sgr::put(reset, sgr::reset);
  EXPECT_EQ(std::string(reset, n), "\x1b[0m");
  EXPECT_EQ(output([&] { scr.resetallmodi(); }), std::string(reset, n));
  shownrendition::forget();
}

}  // namespace
}  // namespace quantelo
