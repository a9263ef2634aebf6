#include "screen/screen.h"

#include "console/standardfiles.h"
#include "screen/shownrendition.h"

namespace quantelo {

using console::sysin;
using console::sysout;

namespace {
constexpr char csi[] = "\x1b[";
constexpr char enterprompt[] = "Hit ENTER to continue";

// color + base, wrapping around as 32-bit arithmetic does rather than
// overflowing for colour numbers near the top of the range.
std::int32_t colourcode(std::int32_t color, std::int32_t base) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(color) +
                                   static_cast<std::uint32_t>(base));
}
}  // namespace

void screen::sequence(const char* text) {
  sysout.outtext(text);
  sysout.breakoutimage();
}

void screen::eraseandhome() { sequence("\x1b[2J"); }

void screen::eraserestofline() { sequence("\x1b[K"); }

void screen::shortout(std::int32_t num) {
  std::int32_t width = num > 999 ? 4 : num > 99 ? 3 : num > 9 ? 2 : 1;
  sysout.outint(num, width);
}

void screen::movecursorto(std::int32_t row, std::int32_t col) {
  sysout.outtext(csi);
  shortout(row);
  sysout.outchar(';');
  shortout(col);
  sysout.outchar('f');
  sysout.breakoutimage();
}

// The colour is noted once the sequence has gone out, so that the
// terminal's colours can be set again after the program was stopped.
void screen::setbackground(std::int32_t color) {
  std::int32_t code = colourcode(color, 30);
  sysout.outtext(csi);
  shortout(code);
  sysout.outchar('m');
  sysout.breakoutimage();
  shownrendition::noted(code);
}

void screen::setforeground(std::int32_t color) {
  std::int32_t code = colourcode(color, 40);
  sysout.outtext(csi);
  shortout(code);
  sysout.outchar('m');
  sysout.breakoutimage();
  shownrendition::noted(code);
}

void screen::resetallmodi() {
  sequence("\x1b[0m");
  shownrendition::noted(0);
}

void screen::colr(std::int32_t color1, std::int32_t color2) {
  setforeground(color1);
  setbackground(color2);
}

void screen::waitforline() {
  sysin.inimage();
  sysin.inchar();
}

void screen::enter() {
  movecursorto(24, 15);
  sysout.outtext(enterprompt);
  sysout.breakoutimage();
  waitforline();
}

void screen::nocursorenter() {
  sysout.outtext(enterprompt);
  sysout.breakoutimage();
  waitforline();
}

void screen::notimplemented() {
  eraseandhome();
  movecursorto(10, 30);
  sysout.outtext("Not implented");
  sysout.outimage();
  enter();
}

}  // namespace quantelo
