// The two ways a run ends. Each writes the closing lines on standard error
// and returns the exit status, which main hands to the system; nothing of
// the program runs after them. Neither takes storage from the heap, so a
// run whose memory has run out ends by them too.
#pragma once

#include "console/runerror.h"

namespace console {

// The normal end of the run: the pending output line, the edit-overflow
// notice, the files still open. Returns 0.
[[nodiscard]] int endrun() noexcept;

// Reports the error on standard error, ends the run as endrun does and
// writes "Error terminated" as the last line. Returns 1.
[[nodiscard]] int errorend(const runerror& e) noexcept;

}  // namespace console
