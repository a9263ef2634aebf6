#pragma once

#include <string_view>

namespace quantelo {

// The first command-line argument, when there is one (with none the
// calculator runs). It decides alone, as with GNU programs: --help and
// --version, or an abbreviation of them, write to standard output and give
// status 0; anything else is reported on standard error with status 2.
// Returns the exit status.
int answeroption(std::string_view argument);

}  // namespace quantelo
