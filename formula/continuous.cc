#include "formula/continuous.h"

#include "console/elementary.h"
#include "console/realarith.h"
#include "formula/compound.h"
#include "formula/growth.h"

namespace quantelo::continuous {

using console::extended;
using console::fpwatch;
namespace elementary = console::elementary;

forceofinterest force(double j, std::int32_t m) {
  compound::checkconversions(m);
  compound::checkrate(j, m);
  fpwatch watch(j);
  extended delta = extended(m) * growth::periodlog(j, m);
  forceofinterest result{watch.result(elementary::expm1(delta)), watch.result(delta), {}};
  for (std::size_t k = 0; k < nominalconversions.size(); ++k) {
    extended conversions = nominalconversions[k];
    result.nominal[k] = watch.result(conversions * elementary::expm1(delta / conversions));
  }
  return result;
}

compounding compounded(double p, double delta, double t) {
  if (p == 0) return {0, 0, 0};  // whatever the growth, even beyond the extended range
  fpwatch watch(p, delta, t);
  extended y = extended{delta} * t;
  return {watch.result(p * elementary::exp(y)), watch.result(p * elementary::expm1(y)),
          watch.result(p * elementary::exp(0 - y))};
}

annuity continuousannuity(double r, double delta, double t) {
  if (r == 0) return {0, 0};
  fpwatch watch(r, delta, t);
  if (delta == 0) {
    double limit = watch.result(extended{r} * t);
    return {limit, limit};
  }
  extended y = extended{delta} * t;
  // 1 - e^-y = -expm1(-y).
  return {watch.result(0 - r * elementary::expm1(0 - y) / delta),
          watch.result(r * elementary::expm1(y) / delta)};
}

comparison compare(double p, double j, double t) {
  compound::checkrate(j, 1);  // j > -1: then j/m > -1 for every m
  comparison result{};
  if (p == 0) return result;
  fpwatch watch(p, j, t);
  for (std::size_t k = 0; k < discreteconversions.size(); ++k) {
    std::int32_t m = discreteconversions[k];
    result.discrete[k] = watch.result(p * elementary::exp(growth::exponent(j, m, t)));
  }
  result.continuous = watch.result(p * elementary::exp(extended{j} * t));
  return result;
}

}  // namespace quantelo::continuous
