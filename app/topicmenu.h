// The idiom that every submenu of the table of topics follows, the one of
// the simple interest and partial payments menus: the menu and its choice,
// the formula screen, and a calculation's questions and results.
//
// A menu is cleared and drawn in black on red from row 2, column 20: its
// title, a blank line, the numbered calculations, "SHOW FORMULAES" with
// the next number, and "0     -  BACK TO MAIN MENU", each line exactly 50
// characters; "CHOOSE OPTION: " three rows below them, column 26.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "app/topics.h"
#include "formula/calendar.h"

namespace quantelo::topic {

class calculation;

// One choice of a menu: its text after the number (at most 41
// characters), its name in the error locations, and what it does.
struct choice {
  std::string_view text;
  std::string_view name;
  void (*run)(calculation&);
};

struct menu {
  std::string_view name;   // in the error locations: "calendar menu"
  std::string_view title;  // at most 50 characters
  std::span<const choice> choices;
  // The lines of the formula screen, at most 57 characters and 18 lines;
  // an empty one is a row left blank.
  std::span<const std::string_view> formulas;
};

// Whether the texts fit the lines; a topic checks its menu with it at
// compile time.
constexpr bool fits(const menu& m) {
  if (m.title.size() > 50 || m.choices.size() > 8 || m.formulas.size() > 18) return false;
  for (const choice& c : m.choices)
    if (c.text.size() > 41) return false;
  for (std::string_view line : m.formulas)
    if (line.size() > 57) return false;
  return true;
}

// Draws the menu and answers its choices until 0: a calculation, the
// formula screen, or "Not a valid option." for any other number.
void runmenu(const context& c, const menu& m);

// A calculation under way: its questions one per row from column 0 in
// black on red, from two rows below the menu's prompt, then its results in
// black on green, each on a row of its own after a blank row, and the wait
// at row 24. Where the rows under the menu run out, the screen is cleared
// and the calculation goes on at the top; nothing is written below row 23
// but the wait. An error at a question names the menu and the question
// ("<menu>, question \"<prompt>\""), so that the location fits its line of
// the report; elsewhere it names the menu and the calculation.
class calculation {
 public:
  calculation(const context& c, const menu& m, const choice& chosen);

  formula& frm() { return ctx.frm; }

  // An amount, read by inreal.
  double askamount(std::string_view prompt);
  // A count of days or periods, read by inint.
  std::int32_t askcount(std::string_view prompt);
  // A rate typed in per cent, as a fraction; the prompt names the rate
  // and its unit ("Discount rate, per cent a year?: ").
  double askrate(std::string_view prompt);
  // A text answer: true for one that starts with y or Y ("yes"), false for
  // any other, an empty one (Enter) included.
  bool askyes(std::string_view prompt);
  // A date typed as YYYY-MM-DD.
  calendar::date askdate(std::string_view prompt);
  // A text of up to length characters, without the blanks around it.
  std::string asktext(std::string_view prompt, std::int32_t length);

  // The results start: n rows follow, and they are computed from here on.
  void results(std::int32_t n);
  // One row each: the label, then the value rounded once to what it shows,
  // in a field of 40.
  void showamount(std::string_view label, double value);  // 2 decimals
  void showrate(std::string_view label, double fraction);  // in per cent, 4 decimals
  void showperiods(std::string_view label, double value);  // 4 decimals
  void showexchange(std::string_view label, double rate);  // a rate of exchange, 6 decimals
  void showcount(std::string_view label, std::int32_t value);
  // A whole number held in a double, beyond the range of a count.
  void showwhole(std::string_view label, double value);
  void showdate(std::string_view label, calendar::date value);
  void showtext(std::string_view label, std::string_view value);
  // An amount held in whole cents, 2 decimals.
  void showcents(std::string_view label, std::int64_t cents);
  // The wait for Enter, then the menu's colours again.
  void finish();

  // Instead of results: norate under the questions, and the wait.
  static constexpr std::string_view noratetext = "No rate gives these values.";
  void norate();
  // A notice of one line under the questions, and the wait.
  void notice(std::string_view text);
  // A notice of two lines, one under the other.
  void notice(std::string_view first, std::string_view second);

  // A heading on the next row, over a series typed one value per line: the
  // lines typed take the rows below it, so that whatever comes after the
  // series starts on a cleared screen.
  void heading(std::string_view text);

  // For the parts of a calculation that draw screens of their own (the
  // schedules): the screen, and errors named as happening at
  // "<menu>, <calculation>, <what>".
  screen& scr() { return ctx.scr; }
  void during(std::string_view what);

 private:
  std::int32_t nextrow(std::int32_t rows);
  void label(std::string_view text);
  void showfixed(std::string_view label, double value, int decimals, int scale);

  const context& ctx;
  std::string_view menuname;
  std::string name;  // "<menu>, <calculation>"
  std::int32_t row;
};

}  // namespace quantelo::topic
