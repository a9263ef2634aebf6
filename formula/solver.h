// The rate solver: the root of a function of the rate per period on a
// bracket, by Newton steps safeguarded by bisection.
//
// The function gives its value and its slope at a rate. A Newton step is
// taken where it lands strictly inside the bracket and at most half as far
// as the step before the last one (so that the steps are seen to shrink
// even after a bisection); otherwise the bracket is halved, at the midpoint of
// ln(1+i), so that a bracket from -99.99 % to 10^6 % narrows as fast near
// 0 as near its ends. Every step is extended arithmetic and the elementary
// functions, so that every build takes the same steps and finds the same
// root. The count of evaluations is limited; by then the root is fixed in
// far more digits than the four decimals shown.
#pragma once

#include <cstdint>
#include <optional>

#include "console/elementary.h"
#include "console/realarith.h"
#include "formula/extendedops.h"

namespace quantelo::solver {

using console::extended;

// The bracket of every rate searched, per period: -99.99 % to 10^6 %.
inline constexpr double lowestrate = -0.9999;
inline constexpr double highestrate = 1e4;
// The most evaluations of the function, the two at the ends of the bracket
// included.
inline constexpr int evaluationlimit = 60;

struct point {
  extended value;
  extended slope;
};

struct outcome {
  std::optional<extended> root;  // none where the function has one sign on the bracket
  int evaluations = 0;
  bool converged = true;  // false where the limit ended the steps
};

namespace detail {

// The steps end when one moves the rate by less than this part of it, or
// of 1 below 1: the digits shown are those of a fraction, and near 0 the
// last bits of the function's value fix the root only to about 1e-19.
inline const extended tolerance = extended{0x1p-60};

inline bool negative(const extended& x) { return x < 0; }

// The rate midway between lo and hi on the scale of ln(1+i).
inline extended midpoint(const extended& lo, const extended& hi) {
  namespace el = console::elementary;
  return el::expm1((el::log1p(lo) + el::log1p(hi)) / 2);
}

inline extended magnitude(const extended& x) { return x < 0 ? -x : x; }

}  // namespace detail

// The root of f between lo and hi, where f changes sign there; an end where
// f is 0 is a root too. f must raise no fault on the bracket.
template <class Function>
outcome findroot(Function f, extended lo = lowestrate, extended hi = highestrate) {
  using detail::magnitude;
  outcome out;
  point atlo = f(lo);
  point athi = f(hi);
  out.evaluations = 2;
  if (atlo.value == 0) return {lo, out.evaluations};
  if (athi.value == 0) return {hi, out.evaluations};
  bool lonegative = detail::negative(atlo.value);
  if (lonegative == detail::negative(athi.value)) return out;

  extended x = detail::midpoint(lo, hi);
  extended laststep = hi - lo;
  extended steptwoago = laststep;
  out.converged = false;
  while (out.evaluations < evaluationlimit) {
    point p = f(x);
    ++out.evaluations;
    if (p.value == 0) {
      out.converged = true;
      break;
    }
    (detail::negative(p.value) == lonegative ? lo : hi) = x;
    extended scale = magnitude(x) > 1 ? magnitude(x) : extended{1};
    extended resolution = scale * detail::tolerance;
    extended next = x;
    bool newton = p.slope != 0;
    if (newton) {
      next = x - p.value / p.slope;
      // A step below the resolution is the last, even where it rounds
      // to x itself or to an end of the bracket.
      if (magnitude(next - x) <= resolution) {
        x = next;
        out.converged = true;
        break;
      }
      newton = next > lo && next < hi && magnitude(next - x) * 2 <= steptwoago;
    }
    if (!newton) next = detail::midpoint(lo, hi);
    steptwoago = laststep;
    laststep = magnitude(next - x);
    x = next;
    if (laststep <= resolution || hi - lo <= resolution) {
      out.converged = true;
      break;
    }
  }
  out.root = x;
  return out;
}

}  // namespace quantelo::solver
