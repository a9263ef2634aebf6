// Start-up and the main menu.
#include <array>
#include <span>
#include <string_view>

#include "app/calculator.h"
#include "app/dialogue.h"
#include "app/submenu.h"
#include "app/topics.h"
#include "console/runerror.h"
#include "console/standardfiles.h"

namespace quantelo {

using console::sysout;
using dialogue::textline;

namespace {

constexpr std::array<console::fixedline<58>, 15> topics = {{
    " 1   -  CALENDAR FUNCTIONS                              .",
    " 2   -  SIMPLE INTEREST                                 .",
    " 3   -  SIMPLE DISCOUNT                                 .",
    " 4   -  PARTIAL PAYMENTS                                .",
    " 5   -  COMPOUND INTEREST                               .",
    " 6   -  ORDINARY ANNUITIES CERTAIN                      .",
    " 7   -  CONTINOUS AND DISCRET FINANCIAL CLALULATIONS    .",
    " 8   -  AMORTIZATION AND SINKING FUNDS                  .",
    " 9   -  BONDS                                           .",
    " 10  -  ANNUITIES DUE, DEFERRED ANNUITIES, PERPETUITIES .",
    " 11  -  ANNUITY CERTAIN, GENERAL CASE                   .",
    " 12  -  PROJECT EVALUATION                              .",
    " 13  -  EXCHANGE RATE AND INTEREST                      .",
    " 14  -  ADVANCED FINANCIAL CALCULATIONS                 .",
    " 0   -  EXIT                                            .",
}};

constexpr console::fixedline titleline = "QUANTELO VERSION 1.0";
constexpr console::fixedline noticeline = "Simple interest and partial payments calculator";
constexpr console::fixedline addressline = "Type a topic number, then press Enter";
constexpr console::fixedline menuheading = "MAIN MENU: ";

// The main menu's name in the error locations.
constexpr char mainmenu[] = "main menu";

}  // namespace

void calculator::run() {
  place at = place::menu;
  while (at != place::exit) {
    switch (at) {
      case place::menu: at = menu(); break;
      case place::smenu1: at = smenu1(); break;
      case place::smenu2: at = smenu2(); break;
      case place::exit: break;
    }
  }
}

calculator::place calculator::menu() {
  dialogue::during(mainmenu, "drawing the screen");
  scr.colr(scr.cyan, scr.black);
  scr.eraseandhome();
  scr.colr(scr.yellow, scr.black);
  scr.movecursorto(1, 23);
  textline(titleline);
  scr.movecursorto(2, 17);
  textline(noticeline);
  scr.movecursorto(3, 17);
  textline(addressline);
  scr.movecursorto(6, 28);
  scr.colr(scr.yellow, scr.black);
  textline(menuheading);
  sysout.outimage();
  for (const auto& topic : topics) textline(topic);
  scr.movecursorto(28, 26);
  option = dialogue::choose(mainmenu);
  scr.eraseandhome();

  if (option < 0 || option > 14) {
    invalidoption(mainmenu);
    return place::menu;
  }
  switch (option) {
    case 0: exitsequence(); return place::exit;
    case 2: scr.colr(scr.red, scr.black); return place::smenu1;
    case 4: scr.colr(scr.red, scr.black); return place::smenu2;
    default: break;
  }
  if (topic::submenu chosen = alltopics ? topic::find(option) : nullptr) {
    scr.colr(scr.red, scr.black);
    chosen({scr, frm});
  } else {
    notimplemented(mainmenu);
  }
  return place::menu;
}

// A submenu's screen: its lines in black on red, the first at first and
// the others below it from column 1, then the choice at its prompt.
std::int32_t calculator::submenu(const char* menu, std::span<const console::lineview> lines,
                                 position first, position prompt) {
  return menus::choose(scr, menu, {first.row, first.col}, {prompt.row, prompt.col}, [&] {
    for (const console::lineview& line : lines) textline(line);
  });
}

// The notice of a choice that is not on a menu, then the wait.
void calculator::invalidoption(const char* menu) { menus::offmenu(scr, menu, 14); }

// The notice of a topic that is not worked out, then the wait.
void calculator::notimplemented(const char* menu) {
  dialogue::atnotice(menu, screen::notimplementednotice);
  scr.notimplemented();
}

// Leaves the terminal cleared, in its own colours.
void calculator::exitsequence() {
  dialogue::during(mainmenu, "leaving the program");
  for (int i = 0; i < 2; ++i) {
    scr.eraseandhome();
    scr.colr(scr.black, scr.white);
    scr.resetallmodi();
  }
}

}  // namespace quantelo
