// The pieces that every submenu shares: its screen up to the choice, and
// the notice of a choice that is not on it.
#pragma once

#include <cstdint>
#include <string_view>

#include "app/dialogue.h"
#include "screen/screen.h"

namespace quantelo::menus {

struct position {
  std::int32_t row;
  std::int32_t col;
};

// A submenu's screen: cleared, its lines in black on red written by
// writelines from first on, then the choice at its prompt.
template <class Writelines>
std::int32_t choose(screen& scr, std::string_view menu, position first, position prompt,
                    Writelines writelines) {
  dialogue::during(menu, "drawing the screen");
  scr.eraseandhome();
  scr.colr(scr.red, scr.black);
  scr.movecursorto(first.row, first.col);
  writelines();
  scr.movecursorto(prompt.row, prompt.col);
  return dialogue::choose(menu);
}

// The notice of a choice that is not on the menu, written over the menu
// at the given row, column 26, then the wait three rows below it.
void offmenu(screen& scr, std::string_view menu, std::int32_t row);

}  // namespace quantelo::menus
