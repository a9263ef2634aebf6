// The two ways a run ends.
#pragma once

#include "console/runerror.h"

namespace console {

// The normal end of the run: the pending output line, the edit-overflow
// notice, the files still open; exit status 0.
[[noreturn]] void endrun();

// Reports the error on standard error, ends the run as endrun does and
// exits with status 1 after "Error terminated".
[[noreturn]] void errorend(const runerror& e);

}  // namespace console
