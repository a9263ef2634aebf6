#include "formula/discount.h"

#include "console/domainerrors.h"
#include "console/extendedsign.h"
#include "console/realarith.h"
#include "console/runerror.h"
#include "console/elementary.h"

namespace quantelo::discount {

using console::extended;
using console::fpwatch;

namespace {

[[noreturn]] void outside(int number) { throw console::runerror(number); }

// d*t/y, as the formulas form it.
extended fractionofyear(double d, std::int32_t t, std::int32_t y) {
  return extended{d} * extended(t) / extended(y);
}

// The part of the year that a bill's discount takes: d*t/360.
extended billfraction(std::int32_t t, double d) { return extended{d} * extended(t) / 360; }

}  // namespace

void checkyear(std::int32_t y) {
  if (y <= 0) outside(console::err::yearlength);
}

// The conditions are judged in extended, where a double times a day count
// over a day count neither overflows nor divides by zero: no fault, and no
// rounding to a double that could overflow.
void checkdiscountable(double d, std::int32_t t, std::int32_t y) {
  checkyear(y);
  if (console::sign(fractionofyear(d, t, y) - 1) >= 0) outside(console::err::discountexhausted);
}

void checkaccruable(double i, std::int32_t t, std::int32_t y) {
  checkyear(y);
  if (console::sign(1 + fractionofyear(i, t, y)) <= 0) outside(console::err::ratebelowminus);
}

void checkbillterm(std::int32_t t) {
  if (t < 1 || t > 365) outside(console::err::billterm);
}

void checkbillprice(std::int32_t t, double d) {
  if (console::sign(billfraction(t, d) - 1) >= 0) outside(console::err::billprice);
}

bankdiscount bank(double s, double d, std::int32_t t, std::int32_t y) {
  checkyear(y);
  fpwatch watch(s, d);
  extended discount = extended{s} * d * extended(t) / extended(y);
  return {watch.result(discount), watch.result(s - discount)};
}

maturityvalue maturity(double p, double d, std::int32_t t, std::int32_t y) {
  checkdiscountable(d, t, y);
  fpwatch watch(p, d);
  extended value = p / (1 - fractionofyear(d, t, y));
  // S - P is the bank discount on S, S*d*t/y, formed so: S - P would
  // cancel every digit of a discount that is small beside P.
  extended discount = value * d * extended(t) / extended(y);
  return {watch.result(value), watch.result(discount)};
}

equivalentrates equivalent(double r, std::int32_t t, std::int32_t y) {
  checkdiscountable(r, t, y);
  checkaccruable(r, t, y);
  fpwatch watch(r);
  extended part = fractionofyear(r, t, y);
  return {watch.result(r / (1 - part)), watch.result(r / (1 + part))};
}

discountednote note(double f, double i, std::int32_t t1, double d, std::int32_t t2,
                    std::int32_t y) {
  checkyear(y);
  fpwatch watch(f, i, d);
  extended maturity = f * (1 + fractionofyear(i, t1, y));
  extended discount = maturity * d * extended(t2) / extended(y);
  return {watch.result(maturity), watch.result(discount), watch.result(maturity - discount)};
}

treasurybill bill(std::int32_t t, double d) {
  checkbillterm(t);
  checkbillprice(t, d);
  fpwatch watch(d);
  extended price = 100 * (1 - billfraction(t, d));
  extended remaining = 360 - extended{d} * extended(t);
  extended moneymarket = 360 * extended{d} / remaining;
  extended bondequivalent;
  if (t <= 182) {
    bondequivalent = 365 * extended{d} / remaining;
  } else {
    extended years = extended(t) / 365;
    extended twoyears = 2 * extended(t) / 365;
    extended a = twoyears - 1;
    extended root = console::elementary::sqrt(years * years - a * (1 - 100 / price));
    bondequivalent = (2 * root - twoyears) / a;  // -2t/365 + 2 sqrt(...), exactly
  }
  return {watch.result(price), watch.result(moneymarket), watch.result(bondequivalent)};
}

}  // namespace quantelo::discount
