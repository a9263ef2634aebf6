// Standard output and standard input, open before the program's first
// statement.
#pragma once

#include "console/infile.h"
#include "console/printfile.h"

namespace console {

inline constexpr int standardlinelength = 132;

extern printfile sysout;
extern infile sysin;

}  // namespace console
