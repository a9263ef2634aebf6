// The count of numbers written as asterisks because their field was too
// narrow; the end of a run reports it.
#pragma once

#include <cstdint>

namespace console::editoverflow {

void count();
std::uint32_t value();
// Back to 0, as at the start of a run.
void reset();

}  // namespace console::editoverflow
