// The bond formulas: published worked examples (each source named in its
// row), the coupon dates at the edges of months and of February, the day
// counts of the five bases, and the domain errors, one row each. The
// exact-model differential is in bonds_differential_test.cc.
#include "formula/bonds.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "console/domainerrors.h"
#include "console/roundonce.h"
#include "console/runerror.h"
#include "formula/calendar.h"
#include "formula/percent.h"
#include "testsupport/errors.h"

namespace quantelo {
namespace {

using bonds::basis;
using calendar::date;

double shown(double x, int decimals, int scale = 0) {
  return console::roundedonce(x, decimals, scale);
}

bonds::security security(date settlement, date maturity, double coupon, double redemption,
                         std::int32_t m, basis days) {
  return {settlement, maturity, percentasfraction(coupon), redemption, m, days};
}

TEST(BondsTest, PriceOnACouponDateFromPublishedExamples) {
  struct row {
    const char* source;
    bonds::couponbond bond;
    double price;
    double difference;
  };
  const row rows[] = {
      // indextestingapp.uonbi.ac.ke/preguntia/21045946: face value 1000,
      // 10 % coupons paid semiannually, a yield of 8 %, 10 years: 1,135.90.
      {"preguntia 21045946", {1000, 1000, 0.10, 0.08, 2, 20}, 1135.90, 135.90},
      // The same bond at a yield equal to its coupon sells at par.
      {"at par", {1000, 1000, 0.10, 0.10, 2, 20}, 1000.00, 0},
  };
  for (const row& r : rows) {
    bonds::couponbond b = r.bond;
    b.couponrate = percentasfraction(b.couponrate * 100);
    b.yield = percentasfraction(b.yield * 100);
    bonds::couponprice p = bonds::priceoncoupondate(b);
    EXPECT_EQ(shown(p.price, 2), r.price) << r.source;
    EXPECT_EQ(shown(p.difference, 2), r.difference) << r.source;
  }
}

TEST(BondsTest, PremiumScheduleFromPublishedExample) {
  // coursehero.com, "15.3 Bond Schedules": a 1,000 bond at 10 %
  // semiannually, 2 years left, bought to yield 8 %: book value 1036.30,
  // then 50.00 41.45 8.55 1027.75; 50.00 41.11 8.89 1018.86; 50.00 40.75
  // 9.25 1009.61; 50.00 ... 9.61 1000.00. The source shows 40.38 for the
  // last interest, its own rounding; the last row here takes what rounding
  // left, 50.00 - 9.61 = 40.39, so that the row adds up.
  bonds::couponbond b{1000, 1000, percentasfraction(10), percentasfraction(8), 2, 4};
  bonds::bondrows rows(b);
  const schedule::row expected[] = {{1, {5000, 4145, 855, 102775}},
                                    {2, {5000, 4111, 889, 101886}},
                                    {3, {5000, 4075, 925, 100961}},
                                    {4, {5000, 4039, 961, 100000}}};
  for (int pass = 0; pass < 2; pass++) {
    rows.rewind();
    schedule::row r{};
    for (const schedule::row& e : expected) {
      ASSERT_TRUE(rows.next(r));
      EXPECT_EQ(r.period, e.period);
      EXPECT_EQ(r.cents, e.cents) << "period " << e.period;
    }
    EXPECT_FALSE(rows.next(r));
  }
}

TEST(BondsTest, PriceBetweenCouponDatesFromPublishedExamples) {
  struct row {
    const char* source;
    bonds::security s;
    double yield;  // per cent
    double clean;
  };
  const row rows[] = {
      // The PRICE example of the spreadsheet's reference page
      // (support.microsoft.com, PRICE function): 94.63436.
      {"PRICE reference example",
       security({2008, 2, 15}, {2017, 11, 15}, 5.75, 100, 2, basis::us30360), 6.5, 94.63},
      // Formula engine reference (docs.roguewave.com, Stingray, PRICE):
      // PRICE(DATE(91,3,15), DATE(98,10,15), 6%, 7%, 100, 2, 0) = 94.1854.
      {"Stingray PRICE example", security({1991, 3, 15}, {1998, 10, 15}, 6, 100, 2, basis::us30360),
       7, 94.19},
      // Formula One help (mit.edu/~mbarker/formula1, PRICE):
      // PRICE("4/19/97", "11/25/01", 0.05, 0.075, 100, 4) returns 90.35.
      {"Formula One PRICE example",
       security({1997, 4, 19}, {2001, 11, 25}, 5, 100, 4, basis::us30360), 7.5, 90.35},
  };
  for (const row& r : rows) {
    bonds::price p = bonds::pricebetweencoupons(r.s, percentasfraction(r.yield));
    EXPECT_EQ(shown(p.clean, 2), r.clean) << r.source;
  }
}

TEST(BondsTest, DurationsFromPublishedExamples) {
  // The DURATION example of the spreadsheet's reference page: 2018-07-01 to
  // 2048-01-01, 8 % coupons, 9 % yield, semiannual, actual/actual:
  // 10.9191453 years.
  bonds::price d = bonds::pricebetweencoupons(
      security({2018, 7, 1}, {2048, 1, 1}, 8, 100, 2, basis::actualactual), percentasfraction(9));
  EXPECT_EQ(shown(d.macaulay, 4), 10.9191);
  // The MDURATION example: 2008-01-01 to 2016-01-01, 8 %, 9 %, semiannual,
  // actual/actual: 5.73567 years.
  bonds::price md = bonds::pricebetweencoupons(
      security({2008, 1, 1}, {2016, 1, 1}, 8, 100, 2, basis::actualactual), percentasfraction(9));
  EXPECT_EQ(shown(md.modified, 4), 5.7357);
}

TEST(BondsTest, YieldFromPublishedExample) {
  // The YIELD example of the spreadsheet's reference page: 2008-02-15 to
  // 2016-11-15, 5.75 %, price 95.04287, redemption 100, semiannual, 30/360:
  // 0.065 (6.5 %).
  std::optional<bonds::yields> y = bonds::yieldfromprice(
      security({2008, 2, 15}, {2016, 11, 15}, 5.75, 100, 2, basis::us30360), 95.04287);
  ASSERT_TRUE(y.has_value());
  EXPECT_EQ(shown(y->yield, 4, 2), 6.5);
  // The current yield is the year's coupons over the clean price.
  EXPECT_EQ(shown(y->current, 4, 2), shown(5.75 / 95.04287, 4, 2));
}

TEST(BondsTest, CouponDatesAtTheEndsOfMonths) {
  struct row {
    date maturity;
    std::int32_t m;
    std::int32_t k;
    date expected;
  };
  const row rows[] = {
      {{2030, 8, 31}, 2, 1, {2030, 2, 28}},   // month end: the end of February
      {{2032, 8, 31}, 2, 1, {2032, 2, 29}},   // and of a leap February
      {{2030, 2, 28}, 2, 1, {2029, 8, 31}},   // the end of February is a month end: 31st
      {{2032, 2, 29}, 4, 1, {2031, 11, 30}},  // 29 February at maturity
      {{2030, 8, 30}, 2, 1, {2030, 2, 28}},   // the 30th clamped to February's length
      {{2030, 8, 30}, 2, 2, {2029, 8, 30}},   // and the 30th again a year back
      {{2030, 5, 15}, 4, 3, {2029, 8, 15}},  {{2030, 5, 15}, 1, 0, {2030, 5, 15}},
  };
  for (const row& r : rows) {
    date d = bonds::coupondate(r.maturity, r.m, r.k);
    EXPECT_EQ(calendar::daynumber(d), calendar::daynumber(r.expected))
        << r.maturity.year << "-" << r.maturity.month << "-" << r.maturity.day << " k " << r.k;
  }
}

TEST(BondsTest, DaysOfTheCouponPeriodOnEachBasis) {
  struct row {
    const char* what;
    bonds::security s;
    std::int32_t coupons;
    double a, dsc, e;
  };
  const row rows[] = {
      // 2011-02-15 to 2011-08-15 holds 181 days; settlement 2011-04-30.
      {"30/360 US", security({2011, 4, 30}, {2021, 8, 15}, 5, 100, 2, basis::us30360), 21, 75, 105,
       180},
      {"actual/actual", security({2011, 4, 30}, {2021, 8, 15}, 5, 100, 2, basis::actualactual), 21,
       74, 107, 181},
      {"actual/360", security({2011, 4, 30}, {2021, 8, 15}, 5, 100, 2, basis::actual360), 21, 74,
       107, 180},
      {"actual/365", security({2011, 4, 30}, {2021, 8, 15}, 5, 100, 2, basis::actual365), 21, 74,
       107, 182.5},
      {"30E/360", security({2011, 4, 30}, {2021, 8, 15}, 5, 100, 2, basis::european30360), 21, 75,
       105, 180},
      // A settlement on a 31st after a coupon on the 15th: the US rule
      // keeps the 31st, the European one counts it as the 30th.
      {"30/360 US to the 31st", security({2011, 3, 31}, {2021, 7, 15}, 5, 100, 2, basis::us30360),
       21, 76, 104, 180},
      {"30E/360 to the 31st",
       security({2011, 3, 31}, {2021, 7, 15}, 5, 100, 2, basis::european30360), 21, 75, 105, 180},
      // Month-end coupons: from the 31st of January to the 31st of March.
      {"30/360 US month ends", security({2011, 3, 31}, {2021, 7, 31}, 5, 100, 2, basis::us30360),
       21, 60, 120, 180},
      // Settlement on a coupon date at the end of February: nothing
      // accrued, whatever the 30/360 rule makes of the 28th.
      {"on a coupon date, 28 February",
       security({2011, 2, 28}, {2021, 8, 31}, 5, 100, 2, basis::us30360), 21, 0, 180, 180},
      {"on a coupon date, 29 February",
       security({2012, 2, 29}, {2021, 8, 31}, 5, 100, 2, basis::actualactual), 19, 0, 184, 184},
      // Maturity within one period.
      {"last period", security({2021, 6, 1}, {2021, 8, 15}, 5, 100, 2, basis::actualactual), 1, 106,
       75, 181},
  };
  for (const row& r : rows) {
    bonds::period p = bonds::couponperiod(r.s);
    EXPECT_EQ(p.coupons, r.coupons) << r.what;
    EXPECT_EQ(p.accrueddays, r.a) << r.what;
    EXPECT_EQ(p.daystonext, r.dsc) << r.what;
    EXPECT_EQ(p.perioddays, r.e) << r.what;
  }
}

TEST(BondsTest, TheLastPeriodIsDiscountedSimply) {
  // 2021-06-01 to 2021-08-15, 5 %, 6 %, 100, semiannual, actual/actual:
  // A = 106, DSC = 75, E = 181, c = 2.5; (100 + 2.5)/(1 + 75/181*0.03) -
  // 2.5*106/181 = 101.24148... - 1.46408... = 99.7774...; the duration is
  // DSC/E of a period, 75/362 years = 0.2072.
  bonds::price p = bonds::pricebetweencoupons(
      security({2021, 6, 1}, {2021, 8, 15}, 5, 100, 2, basis::actualactual), percentasfraction(6));
  EXPECT_EQ(shown(p.accrued, 2), 1.46);
  EXPECT_EQ(shown(p.dirty, 2), 101.24);
  EXPECT_EQ(shown(p.clean, 2), 99.78);
  EXPECT_EQ(shown(p.macaulay, 4), 0.2072);
}

TEST(BondsTest, DomainErrors) {
  EXPECT_EQ(testsupport::errornumber([] {
              bonds::checkmaturity({2020, 1, 1}, {2020, 1, 1});
            }),
            console::err::settlement);
  EXPECT_EQ(testsupport::errornumber([] { bonds::checkfrequency(3); }), console::err::couponsayear);
  EXPECT_EQ(testsupport::errornumber([] { bonds::checkbasis(5); }), console::err::daybasis);
  EXPECT_EQ(testsupport::errornumber([] { bonds::checkbasis(-1); }), console::err::daybasis);
  EXPECT_EQ(testsupport::errornumber([] { bonds::checkcouponrate(-0.01); }),
            console::err::couponrate);
  EXPECT_EQ(testsupport::errornumber([] { bonds::checkredemption(0); }), console::err::redemption);
  EXPECT_EQ(testsupport::errornumber([] { bonds::checkyield(-2, 2); }), console::err::annuityrate);
  EXPECT_EQ(testsupport::errornumber([] { bonds::checkcouponsayear(0); }),
            console::err::periodsayear);
  EXPECT_EQ(testsupport::errornumber([] { bonds::checkcoupons(0); }), console::err::annuityperiods);
  EXPECT_EQ(testsupport::errornumber([] { bonds::checkschedulecoupons(10000); }),
            console::err::scheduleperiods);
  // With one coupon left, 183 days of a 180-day period: w > 1, and a yield
  // of -98.75 % a period leaves 1 + w*i below 0.
  EXPECT_EQ(testsupport::errornumber([] {
              bonds::checksecurityyield(
                  security({2021, 8, 16}, {2022, 2, 15}, 5, 100, 2, basis::actual360), -1.975);
            }),
            console::err::simpleyield);
}

}  // namespace
}  // namespace quantelo
