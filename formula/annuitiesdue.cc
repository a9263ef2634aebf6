#include "formula/annuitiesdue.h"

#include "console/realarith.h"
#include "console/runerror.h"
#include "console/domainerrors.h"
#include "formula/annuityfactors.h"
#include "formula/extendedops.h"

namespace quantelo::annuitiesdue {

using console::extended;
using console::fpwatch;
using namespace annuityfactors;

amountandvalue annuitydue(double payment, double j, std::int32_t m, std::int32_t n) {
  fpwatch watch(payment, j);
  requireperiods(n);
  periodrate r = perperiod(j, m);
  extended amount = payment * amountfactor(r, n) * (1 + r.i);
  extended value = payment * presentfactor(r, n) * (1 + r.i);
  return {watch.result(amount), watch.result(value)};
}

double paymentdue(double presentvalue, double j, std::int32_t m, std::int32_t n) {
  fpwatch watch(presentvalue, j);
  requireperiods(n);
  periodrate r = perperiod(j, m);
  // A*i/((1 - v^n)(1+i)), so that no a(n,i) beyond the range stands
  // before a tiny payment.
  if (r.zero) return watch.result(presentvalue / extended(n));
  return watch.result(presentvalue * r.i / (-el::expm1(-(extended(n) * r.log1pi)) * (1 + r.i)));
}

double deferred(double payment, double j, std::int32_t m, std::int32_t n, std::int32_t k) {
  fpwatch watch(payment, j);
  requireperiods(n);
  requiredeferment(k);
  periodrate r = perperiod(j, m);
  return watch.result(payment * presentfactor(r, n) * discount(r, k));
}

void checkperpetuityrate(double j, std::int32_t m) {
  fpwatch watch(j);
  if (!(perperiod(j, m).i > 0)) throw console::runerror(console::err::perpetuityrate);
}

void checkgrowth(double j, std::int32_t m, double growth) {
  fpwatch watch(j, growth);
  if (!(perperiod(j, m).i > growth)) throw console::runerror(console::err::perpetuitygrowth);
}

perpetuity perpetuities(double payment, double j, std::int32_t m, double growth) {
  checkperpetuityrate(j, m);
  checkgrowth(j, m, growth);
  fpwatch watch(payment, j, growth);
  periodrate r = perperiod(j, m);
  extended ordinary = payment / r.i;
  return {watch.result(ordinary), watch.result(ordinary + payment),
          watch.result(payment / (r.i - growth))};
}

}  // namespace quantelo::annuitiesdue
