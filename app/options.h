// The command line, read before the calculator starts: --help and
// --version answered at once, anything else refused, each with the exit
// status the manual page gives.
#pragma once

#include <optional>
#include <string_view>

#include "app/runsettings.h"

namespace quantelo {

// The command line, argv[0] to argv[argc - 1]. Returns the exit status when
// the arguments decide the run alone, and nothing when the calculator is to
// run: with no argument, or with "--" alone, which ends the options as with
// GNU programs. A first argument --all-topics (or an abbreviation of it,
// given once or more) is recorded in chosen and the arguments after it are
// looked at as if they came first. An operand (an argument after "--", or
// one that does not begin with '-') is refused on standard error with
// status 2, since the program takes no arguments; any other argument is
// answered by answeroption.
std::optional<int> answerarguments(int argc, const char* const* argv, runsettings& chosen);

// The first command-line argument, when there is one (with none the
// calculator runs). It decides alone, as with GNU programs: --help and
// --version, or an abbreviation of them, write to standard output and give
// status 0; anything else is reported on standard error with status 2.
// Returns the exit status.
int answeroption(std::string_view argument);

}  // namespace quantelo
