#include "app/topicmenu.h"

#include <array>

#include "app/dialogue.h"
#include "app/submenu.h"
#include "console/fixedline.h"
#include "console/roundonce.h"
#include "console/standardfiles.h"
#include "formula/percent.h"
#include "screen/screen.h"

namespace quantelo::topic {

using console::sysout;

namespace {

constexpr std::int32_t menurow = 2;
constexpr std::int32_t menucol = 20;
constexpr std::int32_t menuwidth = 50;
// The rows that a calculation may write on: the wait has row 24.
constexpr std::int32_t toprow = 1;
constexpr std::int32_t lastrow = 23;
constexpr std::int32_t labelwidth = 26;
constexpr std::int32_t fieldwidth = 40;

constexpr std::string_view blanks = "                                                  ";
constexpr std::string_view formulaschoice = "SHOW FORMULAES";
constexpr console::fixedline backline = "0     -  BACK TO MAIN MENU";

// Rows of the menu: the title, a blank line, the calculations, the formula
// screen and the way back.
std::int32_t menulines(const menu& m) { return static_cast<std::int32_t>(m.choices.size()) + 4; }

std::int32_t promptrow(const menu& m) { return menurow + menulines(m) + 3; }

// "N     -  TEXT" padded to the menu's width.
void choiceline(std::size_t number, std::string_view text) {
  std::array<char, menuwidth> line{};
  line.fill(' ');
  line[0] = static_cast<char>('0' + number);
  line[6] = '-';
  text.copy(line.data() + 9, text.size());
  dialogue::textline(std::string_view(line.data(), line.size()));
}

void drawlines(const menu& m) {
  dialogue::textline(m.title);
  dialogue::textline(blanks);
  for (std::size_t i = 0; i < m.choices.size(); ++i) choiceline(i + 1, m.choices[i].text);
  choiceline(m.choices.size() + 1, formulaschoice);
  dialogue::textline(backline);
}

// The formula screen, as the simple interest menu shows its own.
void showformulas(screen& scr, const menu& m) {
  dialogue::during(m.name, "drawing the formula screen");
  scr.colr(scr.white, scr.black);
  scr.eraseandhome();
  scr.colr(scr.white, scr.black);
  std::int32_t row = menurow;
  for (std::string_view line : m.formulas) {
    if (!line.empty()) {
      scr.movecursorto(row, 4);
      dialogue::textline(line);
    }
    ++row;
  }
  scr.movecursorto(21, 4);
  scr.colr(scr.green, scr.black);
  dialogue::during(m.name, "formula screen, waiting for Enter");
  scr.nocursorenter();
  scr.colr(scr.red, scr.black);
}

}  // namespace

void runmenu(const context& c, const menu& m) {
  for (;;) {
    std::int32_t option = menus::choose(c.scr, m.name, {menurow, menucol}, {promptrow(m), 26},
                                        [&] { drawlines(m); });
    auto count = static_cast<std::int32_t>(m.choices.size());
    if (option == 0) return;
    if (option >= 1 && option <= count) {
      const choice& chosen = m.choices[static_cast<std::size_t>(option - 1)];
      calculation calc(c, m, chosen);
      chosen.run(calc);
    } else if (option == count + 1) {
      showformulas(c.scr, m);
    } else {
      menus::offmenu(c.scr, m.name, promptrow(m) + 2);
    }
  }
}

calculation::calculation(const context& c, const menu& m, const choice& chosen)
    : ctx(c),
      menuname(m.name),
      name(std::string(m.name) + ", " + std::string(chosen.name)),
      row(promptrow(m) + 2) {}

std::int32_t calculation::nextrow(std::int32_t rows) {
  if (row + rows - 1 > lastrow) {
    ctx.scr.eraseandhome();
    row = toprow;
  }
  std::int32_t first = row;
  row += rows;
  return first;
}

double calculation::askamount(std::string_view prompt) {
  ctx.scr.movecursorto(nextrow(1), 0);
  return dialogue::askreal(menuname, prompt);
}

std::int32_t calculation::askcount(std::string_view prompt) {
  ctx.scr.movecursorto(nextrow(1), 0);
  return dialogue::askinteger(menuname, prompt);
}

double calculation::askrate(std::string_view prompt) {
  return percentasfraction(askamount(prompt));
}

bool calculation::askyes(std::string_view prompt) {
  ctx.scr.movecursorto(nextrow(1), 0);
  std::string answer = dialogue::asktext(ctx.frm, menuname, std::string(prompt), 3);
  return !answer.empty() && (answer[0] == 'y' || answer[0] == 'Y');
}

calendar::date calculation::askdate(std::string_view prompt) {
  return calendar::parsedate(asktext(prompt, 80));
}

std::string calculation::asktext(std::string_view prompt, std::int32_t length) {
  ctx.scr.movecursorto(nextrow(1), 0);
  return dialogue::asktext(ctx.frm, menuname, std::string(prompt), length);
}

void calculation::results(std::int32_t n) {
  dialogue::during(name, "computing the results");
  row = nextrow(n + 1) + 1;  // after a blank row
  ctx.scr.colr(ctx.scr.green, ctx.scr.black);
}

void calculation::label(std::string_view text) {
  ctx.scr.movecursorto(row++, 0);
  sysout.outtext(text);
  if (text.size() < labelwidth) sysout.outtext(blanks.substr(0, labelwidth - text.size()));
}

void calculation::showfixed(std::string_view text, double value, int decimals, int scale) {
  label(text);
  sysout.outfix(console::roundedonce(value, decimals, scale), decimals, fieldwidth);
  sysout.outimage();
}

void calculation::showamount(std::string_view text, double value) {
  showfixed(text, value, 2, 0);
}

void calculation::showrate(std::string_view text, double fraction) {
  showfixed(text, fraction, 4, 2);
}

void calculation::showperiods(std::string_view text, double value) {
  showfixed(text, value, 4, 0);
}

void calculation::showexchange(std::string_view text, double rate) {
  showfixed(text, rate, 6, 0);
}

void calculation::showcount(std::string_view text, std::int32_t value) {
  label(text);
  sysout.outint(value, fieldwidth);
  sysout.outimage();
}

void calculation::showwhole(std::string_view text, double value) {
  showfixed(text, value, 0, 0);
}

void calculation::showcents(std::string_view text, std::int64_t cents) {
  label(text);
  sysout.outcents(cents, fieldwidth);
  sysout.outimage();
}

void calculation::showdate(std::string_view text, calendar::date value) {
  std::array<char, 10> shown = calendar::datetext(value);
  showtext(text, std::string_view(shown.data(), shown.size()));
}

void calculation::showtext(std::string_view text, std::string_view value) {
  label(text);
  if (value.size() < fieldwidth) sysout.outtext(blanks.substr(0, fieldwidth - value.size()));
  sysout.outtext(value);
  sysout.outimage();
}

void calculation::finish() {
  dialogue::during(name, "waiting for Enter");
  ctx.scr.enter();
  ctx.scr.colr(ctx.scr.red, ctx.scr.black);
}

void calculation::norate() { notice(noratetext); }

void calculation::notice(std::string_view text) {
  dialogue::atnotice(name, text);
  ctx.scr.movecursorto(nextrow(2) + 1, 0);
  dialogue::textline(text);
  ctx.scr.enter();
  ctx.scr.colr(ctx.scr.red, ctx.scr.black);
}

void calculation::notice(std::string_view first, std::string_view second) {
  dialogue::atnotice(name, first);
  std::int32_t at = nextrow(3) + 1;
  ctx.scr.movecursorto(at, 0);
  dialogue::textline(first);
  ctx.scr.movecursorto(at + 1, 0);
  dialogue::textline(second);
  ctx.scr.enter();
  ctx.scr.colr(ctx.scr.red, ctx.scr.black);
}

void calculation::heading(std::string_view text) {
  ctx.scr.movecursorto(nextrow(1), 0);
  dialogue::textline(text);
  row = lastrow + 1;
}

void calculation::during(std::string_view what) { dialogue::during(name, what); }

}  // namespace quantelo::topic
