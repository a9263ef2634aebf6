#include "console/realarith.h"

#include <cmath>

#include "console/runerror.h"

namespace console {

void raisefaults(unsigned faults) {
  if (faults & fault::overflow) throw runerror(err::overflow);
  if (faults & fault::divisionbyzero) throw runerror(err::divisionbyzero);
  if (faults & fault::invalid) throw runerror(err::invalidoperation);
}

double fpwatch::result(extended x) {
  double d = rounded(x);
  raisefaults(arith::faults());
  return d;
}

std::int32_t roundtointeger(double x) {
  double whole = std::nearbyint(x);
  if (!(whole >= -2147483648.0 && whole <= 2147483647.0)) throw runerror(err::invalidoperation);
  return static_cast<std::int32_t>(whole);
}

}  // namespace console
