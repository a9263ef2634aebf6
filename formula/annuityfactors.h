// The factors that the annuity formulas share, on extended values: the
// rate per period, its logarithm ln(1+i) through log1p, and the factors
// s(n,i), a(n,i), (1+i)^n and v^n through exp and expm1 of n*ln(1+i), so
// that a rate near 0 loses no digits. At i = 0 s and a are their limit n.
#pragma once

#include <cstdint>

#include "console/elementary.h"
#include "console/realarith.h"
#include "formula/extendedops.h"
#include "console/runerror.h"
#include "console/domainerrors.h"

namespace quantelo::annuityfactors {

using console::extended;
namespace el = console::elementary;

// The rate per period i = j/m and ln(1+i), once the domain is checked:
// m >= 1 and i > -1. zero says whether i is 0 (exactly where j is).
struct periodrate {
  extended i;
  extended log1pi;
  bool zero;
};

inline void requireconversions(std::int32_t m) {
  if (m < 1) throw console::runerror(console::err::periodsayear);
}

inline void requireperiods(double n) {
  if (!(n >= 1)) throw console::runerror(console::err::annuityperiods);
}

inline void requiredeferment(double k) {
  if (!(k >= 0)) throw console::runerror(console::err::deferment);
}

inline periodrate perperiod(double j, std::int32_t m) {
  requireconversions(m);
  extended i = extended{j} / m;
  if (!(i > -1)) throw console::runerror(console::err::annuityrate);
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

// e^y - 1 - y, and ln(1+i) - i, without the cancellation of their terms
// near 0: there by their series, which fall below the last bit after 20
// terms; elsewhere as written, where the terms differ enough.
inline extended expm1excess(const extended& y) {
  if (!(y < 0.1 && y > -0.1)) return el::expm1(y) - y;
  extended term = y * y / 2;
  extended sum = term;
  for (std::int32_t k = 3; k <= 20; k++) {
    term = term * y / k;
    sum = sum + term;
  }
  return sum;
}
inline extended log1pexcess(const extended& i) {
  if (!(i < 0.1 && i > -0.1)) return el::log1p(i) - i;
  extended power = i * i;
  extended sum = -power / 2;
  for (std::int32_t k = 3; k <= 20; k++) {
    power = -(power * i);
    sum = sum - power / k;
  }
  return sum;
}

// s(n,i) - n and n - a(n,i), the interest in an amount or a present value
// per unit of payment: with x = n ln(1+i),
//   s - n = ((e^x - 1 - x) + n(ln(1+i) - i))/i,
//   n - a = ((e^-x - 1 + x) - n(ln(1+i) - i))/i,
// each term free of cancellation, and their sum losing at most a bit or so
// from n = 2 on. At n = 1 the two terms cancel whole: there s - 1 = 0 and
// 1 - a = i/(1+i).
inline extended amountexcess(const periodrate& r, const extended& n) {
  if (r.zero || n == 1) return extended{0};
  return (expm1excess(n * r.log1pi) + n * log1pexcess(r.i)) / r.i;
}
inline extended presentshortfall(const periodrate& r, const extended& n) {
  if (r.zero) return extended{0};
  if (n == 1) return r.i / (1 + r.i);
  return (expm1excess(-(n * r.log1pi)) - n * log1pexcess(r.i)) / r.i;
}

}  // namespace quantelo::annuityfactors
