// Standard output and standard input, open before the program's first
// statement (members of the run's state, console/runstate.h), and the
// question asked on them.
#pragma once

#include <string_view>

#include "console/runstate.h"

namespace console {

// The prompt where the cursor stands, with no line end, then the next
// input line, which holds the answer: every question of the program is
// asked so.
void prompt(std::string_view text);

}  // namespace console
