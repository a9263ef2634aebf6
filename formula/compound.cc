#include "formula/compound.h"

#include "console/domainerrors.h"
#include "console/elementary.h"
#include "console/realarith.h"
#include "console/runerror.h"
#include "formula/growth.h"

namespace quantelo::compound {

using console::extended;
using console::fpwatch;
namespace elementary = console::elementary;

namespace {

[[noreturn]] void outside(int number) { throw console::runerror(number); }

}  // namespace

void checkconversions(std::int32_t m) {
  if (m < 1) outside(console::err::conversions);
}

void checkrate(double j, std::int32_t m) {
  // j/m > -1 just where j > -m: the product is exact.
  if (!(j > -1.0 * m)) outside(console::err::rateperperiod);
}

void checkamounts(double p, double s) {
  if (!((p > 0 && s > 0) || (p < 0 && s < 0))) outside(console::err::amountsratio);
}

void checknonzerorate(double j) {
  if (j == 0) outside(console::err::zerorate);
}

void checkterm(double t) {
  if (t == 0) outside(console::err::zeroterm);
}

compoundamount amount(double p, double j, std::int32_t m, double t) {
  checkconversions(m);
  checkrate(j, m);
  if (p == 0) return {0, 0};  // whatever the growth, even beyond the extended range
  fpwatch watch(p, j, t);
  extended y = growth::exponent(j, m, t);
  return {watch.result(p * elementary::exp(y)), watch.result(p * elementary::expm1(y))};
}

presentvalue present(double s, double j, std::int32_t m, double t) {
  checkconversions(m);
  checkrate(j, m);
  if (s == 0) return {0, 0};
  fpwatch watch(s, j, t);
  extended y = 0 - growth::exponent(j, m, t);
  // S - S e^-y = -S expm1(-y).
  return {watch.result(s * elementary::exp(y)), watch.result(0 - s * elementary::expm1(y))};
}

equivalentrates equivalent(double j, std::int32_t m, std::int32_t m2) {
  checkconversions(m);
  checkconversions(m2);
  checkrate(j, m);
  fpwatch watch(j);
  // ln(1 + e) = m ln(1 + j/m), and (1 + e)^(1/m2) - 1 = expm1(ln(1 + e)/m2).
  extended y = extended(m) * growth::periodlog(j, m);
  return {watch.result(elementary::expm1(y)),
          watch.result(extended(m2) * elementary::expm1(y / extended(m2)))};
}

term time(double p, double s, double j, std::int32_t m) {
  checkamounts(p, s);
  checknonzerorate(j);
  checkconversions(m);
  checkrate(j, m);
  fpwatch watch(p, s, j);
  extended n = growth::ratiolog(s, p) / growth::periodlog(j, m);
  return {watch.result(n), watch.result(n / extended(m))};
}

growthrate rate(double p, double s, std::int32_t m, double t) {
  checkamounts(p, s);
  checkconversions(m);
  checkterm(t);
  fpwatch watch(p, s, t);
  // (S/P)^(1/n) - 1 = expm1(ln(S/P)/n), and (1 + i)^m = (S/P)^(1/t).
  extended logratio = growth::ratiolog(s, p);
  extended perperiod = elementary::expm1(logratio / (extended(m) * t));
  return {watch.result(perperiod), watch.result(extended(m) * perperiod),
          watch.result(elementary::expm1(logratio / t))};
}

}  // namespace quantelo::compound
