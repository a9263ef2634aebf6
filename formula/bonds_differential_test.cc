// The bond and general annuity formulas against the exact model
// (testsupport/exactbonds): random inputs over the whole domain with a
// share of edge values (month-end maturities, 29 February, settlement on a
// coupon date, maturity within one period, zero coupons and yields, n = 1),
// each result compared in the digits it is shown with: amounts 2
// decimals, durations 4, rates as fractions 6. A case whose exact value
// lies within 1e-9 of a tie of its last digit is left undecided. The yield
// from a price is checked by bracketing: the exact clean prices at the
// shown yield less and plus half its last digit must hold the price
// between them. A failure names the seed and the case; QUANTELO_DIFF_SEED
// runs another seed.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "console/roundonce.h"
#include "formula/bonds.h"
#include "formula/calendar.h"
#include "formula/generalannuity.h"
#include "formula/percent.h"
#include "testsupport/casescale.h"
#include "testsupport/digits.h"
#include "testsupport/draws.h"
#include "testsupport/exactbonds.h"
#include "testsupport/seed.h"

namespace quantelo {
namespace {

using exactannuities::agreement;
using exactannuities::compare;
using exactbonds::real;
using testsupport::g17;

constexpr int cases = testsupport::scaledcases(100000);

class inputs : public testsupport::draws {
 public:
  using draws::draws;

  // A per cent as typed, with up to 4 decimals, and 0 now and then.
  double percent(double lo, double hi) {
    if (chance(0.03)) return 0;
    if (chance(0.03)) return 1e-6;
    return std::round(uniform(lo, hi) * 1e4) / 1e4;
  }
};

exactbonds::date model(calendar::date d) { return {d.year, d.month, d.day}; }

// A security with its edges: a month-end maturity, 29 February, a
// settlement on a coupon date, a maturity within one period.
bonds::security randomsecurity(inputs& in) {
  bonds::security s{};
  s.m = std::array<std::int32_t, 3>{1, 2, 4}[static_cast<std::size_t>(in.between(0, 2))];
  s.days = static_cast<bonds::basis>(in.between(0, 4));
  std::int32_t start = calendar::daynumber({1901, 1, 1});
  s.settlement = calendar::dateofday(static_cast<std::int32_t>(in.between(start, start + 73000)));
  std::int32_t span = in.chance(0.1) ? static_cast<std::int32_t>(in.between(1, 360 / s.m))
                                     : static_cast<std::int32_t>(in.between(1, 36500));
  s.maturity = calendar::adddays(s.settlement, span);
  if (in.chance(0.15)) s.maturity.day = calendar::monthlength(s.maturity.year, s.maturity.month);
  if (in.chance(0.05) && calendar::isleapyear(s.maturity.year))
    s.maturity = {s.maturity.year, 2, 29};
  if (in.chance(0.1)) {
    // On a coupon date: one of the coupon dates before maturity.
    std::int32_t k = static_cast<std::int32_t>(in.between(1, 40));
    s.settlement = bonds::coupondate(s.maturity, s.m, k);
  }
  if (calendar::daynumber(s.settlement) >= calendar::daynumber(s.maturity))
    s.maturity = calendar::adddays(s.settlement, 1);
  s.couponrate = percentasfraction(in.percent(0, 20));
  s.redemption = in.chance(0.7) ? 100 : std::round(in.uniform(50, 150) * 100) / 100;
  return s;
}

exactbonds::security model(const bonds::security& s) {
  return {model(s.settlement),     model(s.maturity), s.couponrate, s.redemption, s.m,
          static_cast<int>(s.days)};
}

std::string describe(const bonds::security& s, double yield) {
  std::ostringstream out;
  auto text = [](calendar::date d) {
    std::array<char, 10> t = calendar::datetext(d);
    return std::string(t.data(), t.size());
  };
  out << text(s.settlement) << " " << text(s.maturity) << " coupon " << g17(s.couponrate)
      << " redemption " << g17(s.redemption) << " m " << s.m << " basis "
      << static_cast<int>(s.days) << " yield " << g17(yield) << " seed " << testsupport::seed();
  return out.str();
}

void expectsame(double shown, const real& exact, int decimals, const std::string& what,
                int& undecided) {
  agreement a = compare(shown, exact, decimals);
  if (a == agreement::undecided) ++undecided;
  EXPECT_NE(a, agreement::differs) << what << ": shown " << g17(shown) << " exact " << exact.text();
}

TEST(BondsDifferentialTest, PriceBetweenCouponDates) {
  inputs in(testsupport::seed());
  int undecided = 0;
  for (int c = 0; c < cases; c++) {
    bonds::security s = randomsecurity(in);
    double yield = percentasfraction(in.percent(-5, 30));
    bonds::price p = bonds::pricebetweencoupons(s, yield);
    exactbonds::price e = exactbonds::pricebetweencoupons(model(s), yield);
    std::string what = describe(s, yield);
    expectsame(p.clean, e.clean, 2, "clean " + what, undecided);
    expectsame(p.accrued, e.accrued, 2, "accrued " + what, undecided);
    expectsame(p.dirty, e.dirty, 2, "dirty " + what, undecided);
    expectsame(p.macaulay, e.macaulay, 4, "macaulay " + what, undecided);
    expectsame(p.modified, e.modified, 4, "modified " + what, undecided);
    if (HasFailure()) return;
  }
  RecordProperty("undecided", undecided);
}

TEST(BondsDifferentialTest, CouponPeriodAgainstTheModelsCalendar) {
  inputs in(testsupport::seed() + 1);
  for (int c = 0; c < cases; c++) {
    bonds::security s = randomsecurity(in);
    bonds::period p = bonds::couponperiod(s);
    exactbonds::period e = exactbonds::couponperiod(model(s));
    std::string what = describe(s, 0);
    EXPECT_EQ(p.coupons, e.coupons) << what;
    EXPECT_EQ(compare(p.accrueddays, e.a, 4), agreement::same) << what;
    EXPECT_EQ(compare(p.daystonext, e.dsc, 4), agreement::same) << what;
    EXPECT_EQ(compare(p.perioddays, e.e, 4), agreement::same) << what;
    if (HasFailure()) return;
  }
}

TEST(BondsDifferentialTest, YieldFromPrice) {
  inputs in(testsupport::seed() + 2);
  for (int c = 0; c < cases / 10; c++) {
    bonds::security s = randomsecurity(in);
    double yield = percentasfraction(in.percent(-5, 30));
    // A price as typed: the exact clean price at that yield to 4 decimals.
    double price = std::round(exactbonds::cleanprice(model(s), real(yield)).todouble() * 1e4) / 1e4;
    if (!(price > 0)) continue;
    std::string what = describe(s, yield) + " price " + g17(price);
    std::optional<bonds::yields> y = bonds::yieldfromprice(s, price);
    ASSERT_TRUE(y.has_value()) << what;
    // The shown yield y6 (6 decimals of the fraction): the price lies
    // between the exact prices at y6 + 5e-7 and y6 - 5e-7.
    double shown = console::roundedonce(y->yield, 4, 2);
    real y6 = real(shown) / real(100.0);
    real half(5e-7);
    // The price falls with the yield, but rises where w < 0 (30E/360 can
    // count more days since the last coupon than the period has).
    real below = exactbonds::cleanprice(model(s), y6 - half);
    real above = exactbonds::cleanprice(model(s), y6 + half);
    real low = above < below ? above : below;
    real high = above < below ? below : above;
    real p(price);
    EXPECT_FALSE(p < low) << what << " yield " << g17(y->yield) << " low " << low.text();
    EXPECT_FALSE(high < p) << what << " yield " << g17(y->yield) << " high " << high.text();
    int u = 0;
    expectsame(y->current, real(s.couponrate) * real(100.0) / p, 6, "current " + what, u);
    if (HasFailure()) return;
  }
}

TEST(BondsDifferentialTest, PriceOnACouponDate) {
  inputs in(testsupport::seed() + 3);
  int undecided = 0;
  for (int c = 0; c < cases; c++) {
    bonds::couponbond b{};
    // Up to 10^5: far beyond, a cent is within 1e-9 of the value and every
    // case would be undecided.
    b.face = std::round(std::pow(10.0, in.uniform(2, 5)) * 100) / 100;
    b.redemption = in.chance(0.7) ? b.face : std::round(b.face * in.uniform(0.8, 1.2) * 100) / 100;
    b.couponrate = percentasfraction(in.percent(0, 20));
    b.m = static_cast<std::int32_t>(
        in.chance(0.8) ? std::array<int, 4>{1, 2, 4, 12}[static_cast<std::size_t>(in.between(0, 3))] : in.between(1, 365));
    b.yield = percentasfraction(in.percent(-5, 30));
    b.n =
        static_cast<std::int32_t>(in.chance(0.1) ? 1 : in.between(1, in.chance(0.9) ? 120 : 5000));
    bonds::couponprice p = bonds::priceoncoupondate(b);
    exactbonds::couponprice e =
        exactbonds::priceoncoupondate(b.face, b.redemption, b.couponrate, b.yield, b.m, b.n);
    std::ostringstream what;
    what << "F " << g17(b.face) << " C " << g17(b.redemption) << " r " << g17(b.couponrate) << " y "
         << g17(b.yield) << " m " << b.m << " n " << b.n;
    expectsame(p.price, e.price, 2, "price " + what.str(), undecided);
    expectsame(p.difference, e.difference, 2, "difference " + what.str(), undecided);
    if (HasFailure()) return;
  }
  RecordProperty("undecided", undecided);
}

TEST(BondsDifferentialTest, PremiumScheduleRowByRow) {
  inputs in(testsupport::seed() + 5);
  for (int c = 0; c < cases; c++) {
    bonds::couponbond b{};
    b.face = std::round(std::pow(10.0, in.uniform(2, 6)) * 100) / 100;
    b.redemption = in.chance(0.7) ? b.face : std::round(b.face * in.uniform(0.8, 1.2) * 100) / 100;
    b.couponrate = percentasfraction(in.percent(0, 20));
    b.m = std::array<std::int32_t, 4>{1, 2, 4, 12}[static_cast<std::size_t>(in.between(0, 3))];
    b.yield = percentasfraction(in.percent(-5, 30));
    b.n = static_cast<std::int32_t>(in.chance(0.1)    ? 1
                                    : in.chance(0.99) ? in.between(1, 40)
                                                      : in.between(1, 2000));
    // Book values beyond 10^15 end the run with error 115 (the schedule's
    // own tests): none here.
    if (std::fabs(b.n * std::log1p(b.yield / b.m)) > 20) continue;
    exactbonds::bondschedule e =
        exactbonds::premiumschedule(b.face, b.redemption, b.couponrate, b.yield, b.m, b.n);
    if (e.undecided) continue;
    std::ostringstream what;
    what << "F " << g17(b.face) << " C " << g17(b.redemption) << " r " << g17(b.couponrate) << " y "
         << g17(b.yield) << " m " << b.m << " n " << b.n << " seed " << testsupport::seed();
    bonds::bondrows rows(b);
    schedule::row r{};
    for (const exactbonds::schedulerow& x : e.rows) {
      ASSERT_TRUE(rows.next(r)) << what.str();
      std::array<std::int64_t, 4> expected = {x.coupon, x.interest, x.amortization, x.book};
      ASSERT_EQ(r.cents, expected) << what.str() << " period " << r.period;
    }
    EXPECT_FALSE(rows.next(r)) << what.str();
    EXPECT_EQ(e.rows.back().book, static_cast<std::int64_t>(std::llround(b.redemption * 100)));
  }
}

TEST(GeneralAnnuityDifferentialTest, EveryFigure) {
  inputs in(testsupport::seed() + 4);
  int undecided = 0;
  for (int c = 0; c < cases; c++) {
    generalannuity::terms t{};
    t.j = percentasfraction(in.percent(-20, 40));
    t.m = static_cast<std::int32_t>(in.chance(0.8)
                                        ? std::array<int, 5>{1, 2, 4, 12, 365}[static_cast<std::size_t>(in.between(0, 4))]
                                        : in.between(1, 1000));
    if (!(t.j / t.m > -1)) continue;
    t.p = static_cast<std::int32_t>(in.chance(0.8)
                                        ? std::array<int, 5>{1, 2, 4, 12, 52}[static_cast<std::size_t>(in.between(0, 4))]
                                        : in.between(1, 1000));
    // A whole number of payments: t = n/p where that is exact, else n/4
    // of a year with p a multiple of 4.
    std::int64_t n = in.chance(0.05) ? 1 : in.between(1, in.chance(0.9) ? 600 : 100000);
    t.years = static_cast<double>(n) / t.p;
    if (std::fma(static_cast<double>(t.p), t.years, -static_cast<double>(n)) != 0) continue;
    // Amounts beyond the range of a double end the run with error 3 (the
    // arithmetic's own tests cover that): none here.
    if (std::fabs(static_cast<double>(n) * t.m / t.p * std::log1p(t.j / t.m)) > 600) continue;
    double r = std::round(std::pow(10.0, in.uniform(-2, 4)) * 100) / 100;
    exactbonds::generalterms e{t.j, t.m, t.p, t.years};
    std::ostringstream what;
    what << "R " << g17(r) << " j " << g17(t.j) << " m " << t.m << " p " << t.p << " t "
         << g17(t.years);
    std::string w = what.str();
    expectsame(generalannuity::rateperpayment(t), exactbonds::rateperpayment(e), 6, "rate " + w,
               undecided);
    generalannuity::values v = generalannuity::amountandvalue(r, t);
    exactbonds::generalvalues ev = exactbonds::amountandvalue(r, e);
    expectsame(v.amount, ev.amount, 2, "amount " + w, undecided);
    expectsame(v.presentvalue, ev.presentvalue, 2, "present value " + w, undecided);
    expectsame(v.amountdue, ev.amountdue, 2, "amount due " + w, undecided);
    expectsame(v.valuedue, ev.valuedue, 2, "value due " + w, undecided);
    generalannuity::payments fromvalue = generalannuity::paymentsfrompresentvalue(r, t);
    exactbonds::generalpayments efromvalue = exactbonds::paymentsfrompresentvalue(r, e);
    expectsame(fromvalue.ordinary, efromvalue.ordinary, 2, "payment from value " + w, undecided);
    expectsame(fromvalue.due, efromvalue.due, 2, "payment due from value " + w, undecided);
    generalannuity::payments fromamount = generalannuity::paymentsfromamount(r, t);
    exactbonds::generalpayments efromamount = exactbonds::paymentsfromamount(r, e);
    expectsame(fromamount.ordinary, efromamount.ordinary, 2, "payment from amount " + w, undecided);
    expectsame(fromamount.due, efromamount.due, 2, "payment due from amount " + w, undecided);
    if (HasFailure()) return;
  }
  RecordProperty("undecided", undecided);
}

}  // namespace
}  // namespace quantelo
