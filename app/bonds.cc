// The menu of bonds (topic 9): the price on a coupon date, the price
// between coupon dates as securities are quoted, and the yield of a price.
#include "formula/bonds.h"

#include <array>
#include <string_view>

#include "app/schedule.h"
#include "app/topicmenu.h"
#include "console/roundonce.h"

namespace quantelo::topic {

namespace {

constexpr std::string_view couponprompt = "Coupon rate, per cent a year?: ";
constexpr std::string_view yieldprompt = "Yield, per cent a year?: ";

// The questions of a bond on a coupon date, each checked once it
// completes its condition.
bonds::couponbond askcouponbond(calculation& c) {
  bonds::couponbond b{};
  b.face = c.askamount("Face value?: ");
  b.redemption = c.askamount("Redemption value?: ");
  b.couponrate = c.askrate(couponprompt);
  b.yield = c.askrate(yieldprompt);
  b.m = c.askcount("Coupons a year?: ");
  bonds::checkcouponsayear(b.m);
  bonds::checkyield(b.yield, b.m);
  b.n = c.askcount("Coupons left?: ");
  bonds::checkcoupons(b.n);
  return b;
}

void priceoncoupondate(calculation& c) {
  bonds::couponbond b = askcouponbond(c);
  c.results(2);
  bonds::couponprice p = bonds::priceoncoupondate(b);
  c.showamount("Price:", p.price);
  // The word goes with the cents shown, so that 0.00 is at par.
  double shown = console::roundedonce(p.difference, 2);
  c.showamount(shown > 0 ? "Premium:" : shown < 0 ? "Discount:" : "At par:", p.difference);
  c.finish();
}

// The dates and terms of a security, the yield or the price asked
// between the coupon rate and the redemption; each answer checked once it
// completes its condition.
bonds::security asksecurity(calculation& c, double& between, std::string_view betweenprompt) {
  bonds::security s{};
  s.settlement = c.askdate("Settlement date?: ");
  s.maturity = c.askdate("Maturity date?: ");
  bonds::checkmaturity(s.settlement, s.maturity);
  s.couponrate = c.askrate(couponprompt);
  bonds::checkcouponrate(s.couponrate);
  between = betweenprompt == yieldprompt ? c.askrate(betweenprompt) : c.askamount(betweenprompt);
  s.redemption = c.askamount("Redemption per 100?: ");
  bonds::checkredemption(s.redemption);
  s.m = c.askcount("Coupons a year, 1, 2 or 4?: ");
  bonds::checkfrequency(s.m);
  s.days = bonds::checkbasis(c.askcount("Day count basis, 0 to 4?: "));
  return s;
}

void pricebetweencoupons(calculation& c) {
  double yield = 0;
  bonds::security s = asksecurity(c, yield, yieldprompt);
  bonds::checksecurityyield(s, yield);
  c.results(5);
  bonds::price p = bonds::pricebetweencoupons(s, yield);
  c.showamount("Clean price:", p.clean);
  c.showamount("Accrued interest:", p.accrued);
  c.showamount("Dirty price:", p.dirty);
  c.showperiods("Macaulay duration, years:", p.macaulay);
  c.showperiods("Modified duration:", p.modified);
  c.finish();
}

void yieldfromprice(calculation& c) {
  double clean = 0;
  bonds::security s = asksecurity(c, clean, "Clean price per 100?: ");
  std::optional<bonds::yields> y = bonds::yieldfromprice(s, clean);
  if (!y) return c.norate();
  c.results(2);
  c.showrate("Yield to maturity:", y->yield);
  c.showrate("Current yield:", y->current);
  c.finish();
}

constexpr schedulelayout bondlayout = {
    {"Period", "Coupon", "Interest", "Amortization", "Book value"}};
static_assert(fits(bondlayout));

void premiumschedule(calculation& c) {
  bonds::couponbond b = askcouponbond(c);
  bonds::checkschedulecoupons(b.n);
  bonds::bondrows rows(b);
  showschedule(c, bondlayout, rows);
}

constexpr std::array<choice, 4> choices = {{
    {"PRICE ON A COUPON DATE", "price on a coupon date", priceoncoupondate},
    {"PRICE BETWEEN COUPON DATES", "price between coupon dates", pricebetweencoupons},
    {"YIELD FROM A PRICE", "yield from a price", yieldfromprice},
    {"PREMIUM OR DISCOUNT SCHEDULE", "premium or discount schedule", premiumschedule},
}};

constexpr std::array<std::string_view, 17> formulas = {{
    "I := .01*Yield/M;  R := .01*CouponRate/M;  V := 1/(1+I)",
    "On a coupon date, N coupons left:",
    "Price := F*R*A(N,I) + C*V^N;  Premium := Price - C",
    "",
    "Between coupon dates, per 100:  C := 100*R",
    "Coupon dates: maturity less 12K/M months, month ends kept",
    "A: days since the last coupon;  DSC: days to the next",
    "E: days of the period (360/M; 365/M; actual on basis 1)",
    "Bases 0 and 4: A by 30/360, DSC := E - A;  W := DSC/E",
    "Dirty := Red*V^(N-1+W) + Sum C*V^(K-1+W), K = 1..N",
    "N = 1:  Dirty := (Red + C)/(1 + W*I)",
    "Accrued := C*A/E;  Clean := Dirty - Accrued",
    "Macaulay := Sum T*CashFlow*V^T / Dirty / M, T = K-1+W",
    "Modified := Macaulay/(1+I)",
    "Yield: the I with Clean(I) = Price, times M",
    "Current yield := 100*CouponRate/Price",
    "Schedule: Int := Book*I; Book := Book + Int - Coupon",
}};

constexpr menu screen = {"bonds menu", "BONDS", choices, formulas};
static_assert(fits(screen));

}  // namespace

void bondsmenu(const context& c) { runmenu(c, screen); }

}  // namespace quantelo::topic
