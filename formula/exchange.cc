#include "formula/exchange.h"

#include "console/domainerrors.h"
#include "console/extendedsign.h"
#include "console/realarith.h"
#include "console/runerror.h"

namespace quantelo::exchange {

using console::extended;
using console::fpwatch;

namespace {

[[noreturn]] void outside(int number) { throw console::runerror(number); }

bool letter(char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); }

char capital(char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch; }

// i*t/y: the part of the rate that t days of the year earn.
extended earned(double i, std::int32_t t, std::int32_t y) {
  return extended{i} * extended(t) / extended(y);
}

}  // namespace

std::string currencycode(std::string_view typed) {
  if (typed.size() != 3) outside(console::err::currencycode);
  std::string code;
  for (char ch : typed) {
    if (!letter(ch)) outside(console::err::currencycode);
    code += capital(ch);
  }
  return code;
}

void checkdistinct(std::string_view first, std::string_view second) {
  if (first == second) outside(console::err::samecurrency);
}

void checkrate(double rate) {
  if (!(rate > 0)) outside(console::err::exchangerate);
}

void checkyear(std::int32_t y) {
  if (y != 360 && y != 365) outside(console::err::yearbasis);
}

void checkdays(std::int32_t t) {
  if (t < 1) outside(console::err::exchangedays);
}

// Judged in extended, where a double times a day count over 360 or 365
// neither overflows nor divides by zero.
void checkaccruable(double i, std::int32_t t, std::int32_t y) {
  checkyear(y);
  if (console::sign(1 + earned(i, t, y)) <= 0) outside(console::err::ratebelowminus);
}

conversion convert(double rate, double amount) {
  checkrate(rate);
  fpwatch watch(rate, amount);
  return {watch.result(extended{amount} * rate), watch.result(1 / extended{rate})};
}

crossrates cross(double ca, double cb) {
  checkrate(ca);
  checkrate(cb);
  fpwatch watch(ca, cb);
  return {watch.result(extended{ca} / cb), watch.result(extended{cb} / ca)};
}

forwardrate forward(double spot, double ib, std::int32_t yb, double iq, std::int32_t yq,
                    std::int32_t t) {
  checkrate(spot);
  checkyear(yb);
  checkyear(yq);
  checkdays(t);
  checkaccruable(ib, t, yb);
  checkaccruable(iq, t, yq);
  fpwatch watch(spot, ib, iq);
  extended base = earned(ib, t, yb);
  extended quote = earned(iq, t, yq);
  extended growth = 1 + base;
  extended f = spot * (1 + quote) / growth;
  // F - S = S*(iq*t/yq - ib*t/yb)/(1 + ib*t/yb), the difference of the two
  // rates' interest formed as t*(iq*yb - ib*yq)/(yq*yb): a double times a
  // year of 360 or 365 days is exact in extended, so that two nearly equal
  // rates cancel nothing but their own digits, which a large spot rate
  // would show.
  extended gap = extended{iq} * extended(yb) - extended{ib} * extended(yq);
  extended change = extended(t) * gap / (extended(yq) * extended(yb)) / growth;
  return {watch.result(f), watch.result(spot * change),
          watch.result(change * extended(yq) / extended(t))};
}

foreigndeposit deposit(double home, double spot, double i, std::int32_t t, std::int32_t y,
                       double spotend) {
  checkrate(spot);
  checkdays(t);
  checkaccruable(i, t, y);
  checkrate(spotend);
  fpwatch watch(home, spot, i, spotend);
  extended abroad = extended{home} * spot;
  extended part = earned(i, t, y);
  extended atend = abroad * (1 + part);
  // home/H - 1 = (S0(1 + i*t/y) - S1)/S1, with S0 - S1 taken first: the
  // spot rates nearly cancel where the deposit just breaks even.
  extended gain = ((extended{spot} - spotend) + spot * part) / spotend;
  return {watch.result(abroad), watch.result(atend), watch.result(atend / spotend),
          watch.result(gain * extended(y) / extended(t))};
}

}  // namespace quantelo::exchange
