// Terminal control by ANSI control sequences written to standard output,
// and the program's three waits for the user.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/standardfiles.h"
#include "screen/sgr.h"

namespace quantelo {

class screen {
 public:
  const std::int32_t black = 0;
  const std::int32_t red = 1;
  const std::int32_t green = 2;
  const std::int32_t yellow = 3;
  const std::int32_t blue = 4;
  const std::int32_t magneta = 5;
  const std::int32_t cyan = 6;
  const std::int32_t white = 7;

  void eraseandhome();
  void eraserestofline();
  // Writes num in decimal without a blank; no breakoutimage of its own.
  void shortout(std::int32_t num);
  void movecursorto(std::int32_t row, std::int32_t col) {
    send<sgr::longestcursor>(sgr::composable(row) && sgr::composable(col),
                             [row, col](auto& out) { sgr::cursor(out, row, col); });
  }
  // Selects the text colour (code color + 30).
  void setbackground(std::int32_t color);
  // Selects the background colour (code color + 40).
  void setforeground(std::int32_t color);
  void resetallmodi();
  // Text in color2 on a background of color1.
  void colr(std::int32_t color1, std::int32_t color2);
  // "Hit ENTER to continue" at row 24, column 15; waits for one line.
  void enter();
  // The same prompt where the cursor stands; waits for one line.
  void nocursorenter();
  // The wait of enter; true where the line typed begins with 0.
  bool enterorzero();
  // The notice screen of a topic that is not worked out, then enter.
  void notimplemented();
  // The notice's text.
  static constexpr std::string_view notimplementednotice = "Not implented";
  // The general path of every sequence: the sink that puts its pieces into
  // standard output's line one at a time, the numbers by shortout.
  struct intoline {
    screen& owner;
    void text(std::string_view t) { console::sysout.outtext(t); }
    void character(char c) { console::sysout.outchar(c); }
    void number(std::int32_t n) { owner.shortout(n); }
  };

 private:
  // Sends the sequence whose pieces pieces(sink) gives. With nothing
  // pending and its numbers composable it is composed whole on the stack
  // and written at once, in line, so that the numbers of a fixed position
  // are composed when the program is built. After pending text its pieces
  // go into the line one at a time, each starting a new line where it does
  // not fit, as they do for numbers of any size.
  template <std::size_t longest, class sequencepieces>
  void send(bool composable, const sequencepieces& pieces) {
    if (!console::sysout.pending() && composable) {
      char bytes[longest];
      sgr::composer whole(bytes);
      pieces(whole);
      console::sysout.breakouttext({bytes, whole.size()});
    } else {
      intoline parts{*this};
      pieces(parts);
      console::sysout.breakoutimage();
    }
  }
  void sequence(std::string_view text);
  // One select graphic rendition sequence: the colour routine of the
  // three operations above colr.
  void rendition(std::int32_t code);
  // Waits for one line; returns its first character, ' ' for an empty one.
  char waitforline();
};

}  // namespace quantelo
