#include "formula/growth.h"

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
  // The products with 1/2 and 2 are exact for p > 0 (an infinite 2p admits
  // every s); for p < 0 the bounds change places.
  double low = p > 0 ? 0.5 * p : 2 * p;
  double high = p > 0 ? 2 * p : 0.5 * p;
  if (s >= low && s <= high) return elementary::log1p((extended{s} - p) / p);
  return elementary::log(extended{s} / p);
}

}  // namespace quantelo::growth
