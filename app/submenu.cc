#include "app/submenu.h"

#include "console/fixedline.h"

namespace quantelo::menus {

namespace {
constexpr console::fixedline invalidnotice = "Not a valid option.";
}  // namespace

void offmenu(screen& scr, std::string_view menu, std::int32_t row) {
  dialogue::atnotice(menu, invalidnotice.text());
  scr.movecursorto(row, 26);
  dialogue::textline(invalidnotice);
  scr.movecursorto(row + 3, 26);
  scr.nocursorenter();
}

}  // namespace quantelo::menus
