// Simple discount: bank discount and proceeds, the maturity value for given
// proceeds, equivalent interest and discount rates, the discounting of an
// interest-bearing note, and the Treasury bill. Rates are fractions (0.06
// for 6 per cent), t and y are days. Each formula is evaluated in extended
// in the order of operations written beside it, and each result is rounded
// to a double once. A value outside a formula's domain ends the run with its
// report; the menus check each condition after the answer that completes
// it, and the formulas check it again.
#pragma once

#include <cstdint>

namespace quantelo::discount {

// The days in the year must be above 0 (error yearlength).
void checkyear(std::int32_t y);
// d*t/y must be below 1 (error discountexhausted), for y above 0.
void checkdiscountable(double d, std::int32_t t, std::int32_t y);
// 1 + i*t/y must be above 0 (error ratebelowminus), for y above 0.
void checkaccruable(double i, std::int32_t t, std::int32_t y);
// A Treasury bill runs 1 to 365 days (error billterm) ...
void checkbillterm(std::int32_t t);
// ... and its price 100(1 - d*t/360) is above 0 (error billprice).
void checkbillprice(std::int32_t t, double d);

struct bankdiscount {
  double discount;  // D = S*d*t/y
  double proceeds;  // P = S - D
};
bankdiscount bank(double s, double d, std::int32_t t, std::int32_t y);

struct maturityvalue {
  double value;     // S = P/(1 - d*t/y)
  double discount;  // S - P, formed as S*d*t/y
};
maturityvalue maturity(double p, double d, std::int32_t t, std::int32_t y);

struct equivalentrates {
  double interest;  // i = r/(1 - r*t/y), r taken as a discount rate
  double discount;  // d = r/(1 + r*t/y), r taken as an interest rate
};
equivalentrates equivalent(double r, std::int32_t t, std::int32_t y);

struct discountednote {
  double maturity;  // S = F(1 + i*t1/y)
  double discount;  // S*d*t2/y
  double proceeds;  // S - discount
};
discountednote note(double f, double i, std::int32_t t1, double d, std::int32_t t2,
                    std::int32_t y);

struct treasurybill {
  double price;           // 100(1 - d*t/360)
  double moneymarket;     // 360*d/(360 - d*t)
  double bondequivalent;  // 365*d/(360 - d*t) up to 182 days, else the root below
};
// Beyond 182 days the bond-equivalent yield is the root of the semiannual
// equation: (-2t/365 + 2 sqrt((t/365)^2 - (2t/365 - 1)(1 - 100/price)))/(2t/365 - 1).
treasurybill bill(std::int32_t t, double d);

}  // namespace quantelo::discount
