#include "console/realarith.h"

#include "console/runerror.h"

namespace console {

void raisefaults(unsigned faults) {
  if (faults & fault::overflow) throw runerror(err::overflow);
  if (faults & fault::divisionbyzero) throw runerror(err::divisionbyzero);
  if (faults & fault::invalid) throw runerror(err::invalidoperation);
}

std::int32_t roundtointeger(double x) {
  double whole = nearestwhole(x);
  if (!(whole >= -2147483648.0 && whole <= 2147483647.0)) throw runerror(err::invalidoperation);
  return static_cast<std::int32_t>(whole);
}

}  // namespace console
