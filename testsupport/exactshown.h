// What the topics of --all-topics must show, from the exact value of a
// formula: the value rounded once to the decimals shown, halves away from
// zero, as outfix writes such a number; and whether the value lies so near
// a half unit of the last place (within 10^-9 of it, relative to the
// value) that the accuracy guarantee leaves the last digit open. For tests
// only; on GMP's rationals.
#pragma once

#include <string>

#include "testsupport/exactmodel.h"

namespace exactmodel {

// A value known to lie in [low, high]: a rational one has low == high; an
// irrational one (a square root) is bracketed closely.
struct bracket {
  rational low;
  rational high;
};

inline bracket point(const rational& x) { return {x, x}; }

struct shownvalue {
  std::string text;  // sign, integer digits, "." and the decimals
  bool neartie;      // within 10^-9 (relative) of a half unit, or not decided by the bracket
};

// The value times 10^scale (2 for a fraction shown in per cent), rounded to
// decimals places.
shownvalue roundedshown(const bracket& value, int decimals, int scale = 0);

}  // namespace exactmodel
