// The factors that the annuity formulas share, on extended values: the
// rate per period, its logarithm ln(1+i) through log1p, and the factors
// s(n,i), a(n,i), (1+i)^n and v^n through exp and expm1 of n*ln(1+i), so
// that a rate near 0 loses no digits. At i = 0 s and a are their limit n.
#pragma once

#include <cstdint>

#include "console/elementary.h"
#include "console/realarith.h"
#include "console/runerror.h"
#include "formula/annuityerrors.h"

namespace quantelo::annuityfactors {

using console::extended;
namespace el = console::elementary;

// The rate per period i = j/m and ln(1+i), once the domain is checked:
// m >= 1 and i > -1.
struct periodrate {
  extended i;
  extended log1pi;
  bool zero;
};

inline void requireconversions(std::int32_t m) {
  if (m < 1) throw console::runerror(annuityerror::fewconversions);
}

inline void requireperiods(double n, double least) {
  if (!(n >= least)) throw console::runerror(annuityerror::fewperiods);
}

inline periodrate perperiod(double j, std::int32_t m) {
  requireconversions(m);
  extended i = extended{j} / m;
  if (!(i > -1)) throw console::runerror(annuityerror::ratebelowminus100);
  return {i, el::log1p(i), j == 0};
}

// (1+i)^n and v^n = (1+i)^-n.
inline extended growth(const periodrate& r, const extended& n) { return el::exp(n * r.log1pi); }
inline extended discount(const periodrate& r, const extended& n) { return el::exp(-(n * r.log1pi)); }

// s(n,i) = ((1+i)^n - 1)/i and a(n,i) = (1 - (1+i)^-n)/i.
inline extended amountfactor(const periodrate& r, const extended& n) {
  return r.zero ? n : el::expm1(n * r.log1pi) / r.i;
}
inline extended presentfactor(const periodrate& r, const extended& n) {
  return r.zero ? n : -el::expm1(-(n * r.log1pi)) / r.i;
}

}  // namespace quantelo::annuityfactors
