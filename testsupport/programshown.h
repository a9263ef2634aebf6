// A value as the menus of --all-topics show it, by the program's own
// pieces: rounded once to its decimals (times 10^scale), then edited as
// outfix edits it. The tests and the fuzz target compare it with the exact
// model's roundedshown.
#pragma once

#include <string>

#include "console/numedit.h"
#include "console/roundonce.h"

namespace testsupport {

inline std::string programshown(double value, int decimals, int scale = 0) {
  char text[console::fixitemmax];
  return {text, console::editfix(console::roundedonce(value, decimals, scale), decimals, text)};
}

}  // namespace testsupport
