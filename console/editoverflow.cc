#include "console/editoverflow.h"

namespace console::editoverflow {

namespace {
std::uint32_t overflows = 0;
}

void count() { ++overflows; }
std::uint32_t value() { return overflows; }
void reset() { overflows = 0; }

}  // namespace console::editoverflow
