#include "screen/screen.h"

#include "console/standardfiles.h"
#include "screen/sgr.h"
#include "screen/shownrendition.h"

namespace quantelo {

using console::sysin;
using console::sysout;

namespace {
constexpr std::string_view enterprompt = "Hit ENTER to continue";

// color + base, wrapping around as 32-bit arithmetic does rather than
// overflowing for colour numbers near the top of the range.
std::int32_t colourcode(std::int32_t color, std::int32_t base) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(color) +
                                   static_cast<std::uint32_t>(base));
}
}  // namespace

void screen::sequence(std::string_view text) { sysout.breakouttext(text); }

void screen::eraseandhome() { sequence("\x1b[2J"); }

void screen::eraserestofline() { sequence("\x1b[K"); }

void screen::shortout(std::int32_t num) {
  std::int32_t width = num > 999 ? 4 : num > 99 ? 3 : num > 9 ? 2 : 1;
  sysout.outint(num, width);
}

void screen::setbackground(std::int32_t color) { rendition(colourcode(color, sgr::textbase)); }

void screen::setforeground(std::int32_t color) {
  rendition(colourcode(color, sgr::backgroundbase));
}

void screen::resetallmodi() { rendition(sgr::reset); }

// Composed whole where the code has at most two digits, as every code of
// the screen has. The code is noted once the sequence has gone out, so that
// the terminal's colours can be set again after the program was stopped.
void screen::rendition(std::int32_t code) {
  send<sgr::longest>(sgr::composablecode(code), [code](auto& out) { sgr::rendition(out, code); });
  shownrendition::noted(code);
}

void screen::colr(std::int32_t color1, std::int32_t color2) {
  setforeground(color1);
  setbackground(color2);
}

char screen::waitforline() {
  sysin.inimage();
  return sysin.inchar();
}

void screen::enter() { enterorzero(); }

bool screen::enterorzero() {
  movecursorto(24, 15);
  sysout.breakouttext(enterprompt);
  return waitforline() == '0';
}

void screen::nocursorenter() {
  sysout.breakouttext(enterprompt);
  waitforline();
}

void screen::notimplemented() {
  eraseandhome();
  movecursorto(10, 30);
  sysout.outtext(notimplementednotice);
  sysout.outimage();
  enter();
}

}  // namespace quantelo
