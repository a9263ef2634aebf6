#include "console/realarith.h"

#include <cfenv>
#include <cmath>

#include "console/runerror.h"

namespace console {

namespace {

void raiseflagged() {
  int flags = std::fetestexcept(FE_OVERFLOW | FE_DIVBYZERO | FE_INVALID);
  if (flags & FE_OVERFLOW) throw runerror(err::overflow);
  if (flags & FE_DIVBYZERO) throw runerror(err::divisionbyzero);
  if (flags & FE_INVALID) throw runerror(err::invalidoperation);
}

}  // namespace

void fpwatch::clearflags() { std::feclearexcept(FE_ALL_EXCEPT); }

double fpwatch::result(extended x) {
  double d = rounded(x);
  raiseflagged();
  return d;
}

std::int32_t roundtointeger(double x) {
  double whole = std::nearbyint(x);
  if (!(whole >= -2147483648.0 && whole <= 2147483647.0)) throw runerror(err::invalidoperation);
  return static_cast<std::int32_t>(whole);
}

}  // namespace console
