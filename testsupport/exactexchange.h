// The exact values of the exchange rate formulas, on the inputs as the
// program holds them (doubles, interest rates as percentasfraction gives
// them), for tests only: GMP's rationals, every formula as written. error
// is the number of the domain error that the values meet first, in the
// order the questions ask for them (0 for none), or 3 where a result lies
// beyond the range of doubles.
#pragma once

#include <cstdint>
#include <vector>

#include "testsupport/exactshown.h"

namespace exactmodel::exchange {

struct results {
  std::vector<bracket> values;  // in the order of the screen
  int error = 0;
  // Where 1 + i*t/y lies within 10^-9 of 0 the extended evaluation may
  // judge the domain otherwise: the guarantee leaves these values out.
  bool nearedge = false;
};

// The amount in the second currency, the rate itself and its inverse.
results convert(double rate, double amount);
// A/B and B/A from C per A and C per B.
results cross(double ca, double cb);
// F, F - S and the premium (F - S)/S * yq/t as a fraction.
results forward(double spot, double ib, std::int32_t yb, double iq, std::int32_t yq,
                std::int32_t t);
// Abroad, abroad at the end, back home, and the simple yearly return as a
// fraction.
results deposit(double home, double spot, double i, std::int32_t t, std::int32_t y,
                double spotend);

// Whether an exact value, times 10^(decimals + scale), lies within 10^-14
// of itself, or 10^-6, of a half unit: so near a tie of its last digit
// shown that one rounding to a double could cross it. The formulas here
// round once, so that few values are left open, where the common window of
// 10^-9 would leave most of the rates of exchange, which show 9 digits and
// more, open.
bool closetotie(const rational& value, int decimals, int scale);

}  // namespace exactmodel::exchange
