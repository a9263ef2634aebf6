// Exchange rates and interest: a conversion at a quoted rate, the cross
// rate of two currencies quoted against a third, the forward rate by
// covered interest parity, and the return of a deposit abroad brought back
// home. A rate of exchange is in units of the second (quote) currency per
// one unit of the first (base) currency; interest rates are yearly
// fractions (0.05 for 5 per cent) earned simply over t days of a year of
// 360 or 365 days. Each formula is evaluated in extended in the order
// written beside it and each result rounded to a double once. A value
// outside a formula's domain ends the run with its report; the menu checks
// each condition after the answer that completes it, and the formulas
// check it again.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quantelo::exchange {

// A currency code as typed, blanks around it already stripped: three
// letters, returned in capitals; anything else is error currencycode.
std::string currencycode(std::string_view typed);
// Two codes of one calculation must differ (error samecurrency).
void checkdistinct(std::string_view first, std::string_view second);
// A rate of exchange is above 0 (error exchangerate).
void checkrate(double rate);
// A year of 360 or 365 days (error yearbasis).
void checkyear(std::int32_t y);
// At least one day (error exchangedays).
void checkdays(std::int32_t t);
// 1 + i*t/y above 0 (error ratebelowminus), for a valid year.
void checkaccruable(double i, std::int32_t t, std::int32_t y);

struct conversion {
  double amount;   // amount * rate, in the second currency
  double inverse;  // 1/rate: units of the first per one of the second
};
conversion convert(double rate, double amount);

struct crossrates {
  double ab;  // A/B = (C per A)/(C per B): units of B per one A
  double ba;  // B/A = (C per B)/(C per A): units of A per one B
};
crossrates cross(double ca, double cb);

struct forwardrate {
  double forward;     // F = S(1 + iq*t/yq)/(1 + ib*t/yb)
  double difference;  // F - S, formed as S*t(iq*yb - ib*yq)/(yq*yb)/(1 + ib*t/yb)
  double premium;     // (F - S)/S * yq/t, a yearly fraction
};
forwardrate forward(double spot, double ib, std::int32_t yb, double iq, std::int32_t yq,
                    std::int32_t t);

struct foreigndeposit {
  double abroad;  // H*S0, in the foreign currency
  double atend;   // H*S0*(1 + i*t/y)
  double home;    // H*S0*(1 + i*t/y)/S1, back in the home currency
  double yearly;  // (home/H - 1)*y/t, formed as ((S0 - S1) + S0*i*t/y)/S1 * y/t
};
// The spot rates S0 (at the start) and S1 (at the end) are units of the
// foreign currency per one unit of the home currency.
foreigndeposit deposit(double home, double spot, double i, std::int32_t t, std::int32_t y,
                       double spotend);

}  // namespace quantelo::exchange
