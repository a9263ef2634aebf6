#include "formula/growth.h"

#include <cmath>

#include "console/elementary.h"

namespace quantelo::growth {

using console::extended;
namespace elementary = console::elementary;

extended periodlog(double j, std::int32_t m) {
  if (j >= -0.5 * m) return elementary::log1p(extended{j} / extended(m));
  return elementary::log((extended(m) + j) / extended(m));
}

extended exponent(double j, std::int32_t m, double t) {
  return extended(m) * t * periodlog(j, m);
}

extended ratiolog(double s, double p) {
  // s/p from 1/2 to 2, by halvings, which are exact and never overflow.
  double ms = std::fabs(s), mp = std::fabs(p);
  if (0.5 * ms <= mp && 0.5 * mp <= ms) return elementary::log1p((extended{s} - p) / p);
  return elementary::log(extended{s} / p);
}

}  // namespace quantelo::growth
