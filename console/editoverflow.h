// The count of numbers written as asterisks because their field was too
// narrow (a member of the run's state, console/runstate.h); the end of a
// run reports it.
#pragma once

#include <cstdint>

namespace console::editoverflow {

void count();
std::uint32_t value();

}  // namespace console::editoverflow
