// The two ways a run ends. Each writes the closing lines on standard error
// and returns the exit status, which main hands to the system; nothing of
// the program runs after them. Neither takes storage from the heap, so a
// run whose memory has run out ends by them too.
#pragma once

#include <string_view>

#include "console/runerror.h"

namespace console {

// The normal end of the run: the pending output line, the edit-overflow
// notice, the files still open. Returns 0.
[[nodiscard]] int endrun() noexcept;

// Reports the error on standard error, ends the run as endrun does and
// writes "Error terminated" as the last line. Returns 1.
[[nodiscard]] int errorend(const runerror& e) noexcept;

// The report of a failure that is not one of the program's errors (the
// last resort of a run): the message, then where the program was, and the
// end as above. Returns 1.
[[nodiscard]] int errorend(std::string_view message) noexcept;

}  // namespace console
