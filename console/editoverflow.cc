#include "console/editoverflow.h"

#include "console/runstate.h"

namespace console::editoverflow {

void count() { ++thisrun.editoverflows; }
std::uint32_t value() { return thisrun.editoverflows; }

}  // namespace console::editoverflow
