// Simple discount: published worked examples, the domain errors, and a
// differential against the exact model: every value shown (rounded once to
// its decimals) is the exact value's, but where that lies within 10^-9 of a
// tie of its last place.
#include "formula/discount.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "console/runerror.h"
#include "formula/percent.h"
#include "testsupport/casescale.h"
#include "testsupport/draws.h"
#include "testsupport/exactdiscount.h"
#include "testsupport/programshown.h"
#include "testsupport/seed.h"
#include "testsupport/shownagainstmodel.h"

namespace quantelo {
namespace {

// How a value is shown: 2 decimals for an amount, a fraction in per cent
// with 4 decimals for a rate.
using format = testsupport::shownformat;
using testsupport::describe;
using testsupport::tally;
constexpr format amount{2, 0};
constexpr format rate{4, 2};

std::string shownbyprogram(double value, format f) {
  return testsupport::programshown(value, f.decimals, f.scale);
}

double pct(double typed) { return percentasfraction(typed); }

struct anchor {
  const char* source;
  std::function<std::vector<double>()> run;
  std::vector<format> formats;
  std::vector<std::string> shown;
};

TEST(Discount, PublishedWorkedExamples) {
  const std::vector<anchor> anchors = {
      // homeworklib.com, "Complete the following table for the simple discount
      // notes" (360-day year): 30,000 at 5.40 % for 170 days.
      {"homeworklib 838022",
       [] {
         auto r = discount::bank(30000, pct(5.40), 170, 360);
         return std::vector<double>{r.discount, r.proceeds};
       },
       {amount, amount},
       {"765.00", "29235.00"}},
      // csr.engine.ac.nz 9320721, bank discount: 9,700 at 9.5 % for 135 days.
      {"csr.engine.ac.nz 9320721",
       [] {
         auto r = discount::bank(9700, pct(9.5), 135, 360);
         return std::vector<double>{r.discount, r.proceeds};
       },
       {amount, amount},
       {"345.56", "9354.44"}},
      // MAT112 Business Mathematics (fliphtml5 uizba/idzk, p. 42): a note of
      // 6000 at 6 % for 216 days, discounted at 4.5 % 76 days before
      // maturity: S = 6216, D = 59.052, proceeds 6156.948.
      {"MAT112 p. 42",
       [] {
         auto r = discount::note(6000, pct(6), 216, pct(4.5), 76, 360);
         return std::vector<double>{r.maturity, r.discount, r.proceeds};
       },
       {amount, amount, amount},
       {"6216.00", "59.05", "6156.95"}},
      // TBILLEQ (support.microsoft.com, "TBILLEQ function"): 2008-03-31 to
      // 2008-06-01, 62 days, at 9.14 % gives 0.094151.
      {"TBILLEQ, Microsoft",
       [] { return std::vector<double>{discount::bill(62, pct(9.14)).bondequivalent}; },
       {rate},
       {"9.4151"}},
      // TBILLEQ (developer.mescius.com): 2003-03-31 to 2003-06-01, 62 days,
      // at 5.32 % gives 0.054437659.
      {"TBILLEQ, mescius",
       [] { return std::vector<double>{discount::bill(62, pct(5.32)).bondequivalent}; },
       {rate},
       {"5.4438"}},
      // joetaxpayer.com question 2: a 91-day bill at 4.975 %, price per 100
      // 98.742431, investment rate 5.108 % (0.05108336).
      {"joetaxpayer question 2",
       [] {
         auto r = discount::bill(91, pct(4.975));
         return std::vector<double>{r.price, r.bondequivalent};
       },
       {amount, rate},
       {"98.74", "5.1083"}},
  };
  for (const anchor& a : anchors) {
    SCOPED_TRACE(a.source);
    std::vector<double> got = a.run();
    ASSERT_EQ(got.size(), a.shown.size());
    for (std::size_t i = 0; i < got.size(); ++i)
      EXPECT_EQ(shownbyprogram(got[i], a.formats[i]), a.shown[i]) << "value " << i;
  }
}

// The numbers of the manual's list of domain errors.
struct domaincase {
  const char* name;
  std::function<void()> run;
  int error;
};

TEST(Discount, DomainErrors) {
  const std::vector<domaincase> cases = {
      {"zero_year", [] { discount::bank(100, 0.1, 30, 0); }, 52},
      {"negative_year", [] { discount::note(100, 0.1, 30, 0.1, 30, -360); },
       52},
      // d*t/y = 1 exactly: 100 % for a whole year of 360 days.
      {"proceeds_nothing", [] { discount::maturity(100, 1, 360, 360); },
       53},
      {"equivalent_discount_of_a_year", [] { discount::equivalent(2, 180, 360); },
       53},
      // 1 + i*t/y = 0 exactly: -100 % for a year.
      {"interest_rate_of_minus_a_year", [] { discount::equivalent(-1, 365, 365); },
       54},
      {"bill_of_no_days", [] { discount::bill(0, 0.05); }, 55},
      {"bill_of_366_days", [] { discount::bill(366, 0.05); }, 55},
      {"bill_price_nothing", [] { discount::bill(360, 1); }, 56},
  };
  for (const domaincase& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      c.run();
      ADD_FAILURE() << "no error";
    } catch (const console::runerror& e) {
      EXPECT_EQ(e.number(), c.error);
    }
  }
  // Just inside: 100 % for 359 of 360 days, and a bill of 365 days.
  EXPECT_NO_THROW(discount::maturity(100, 1, 359, 360));
  EXPECT_NO_THROW(discount::bill(365, 0.05));
  EXPECT_NO_THROW(discount::bill(1, 0.05));
}

// The discount of a large maturity value at a small rate keeps its cents:
// S - P taken as a difference would lose them to the rounding of S, whose
// last place in extended is an eighth at 10^18.
TEST(Discount, SmallDiscountOfALargeValue) {
  int compared = 0;
  for (double p : {1e18, 3.3e17, 7.7e18, 1.234e18}) {
    SCOPED_TRACE(p);
    double d = pct(0.0000001);
    auto got = discount::maturity(p, d, 1, 360);
    auto want = exactmodel::discount::maturity(p, d, 1, 360);
    ASSERT_EQ(want.error, 0);
    exactmodel::shownvalue shown = exactmodel::roundedshown(want.values[1], 2);
    if (shown.neartie) continue;
    ++compared;
    EXPECT_EQ(shownbyprogram(got.discount, amount), shown.text);
  }
  EXPECT_GE(compared, 2);
}

// The random inputs of the differential: rates as typed in per cent with up
// to 4 decimals (a share near 0, near the edge of the domain, and any
// double), amounts as whole cents or any double up to 10^6 (a share up to
// 10^9, where most values lie within 10^-9 of a tie), days and years
// across their range.
class inputs : public testsupport::draws {
 public:
  using draws::draws;
  double amount() {
    double a = std::pow(10.0, uniform(-2, chance(0.1) ? 9 : 6));
    if (chance(0.6)) a = std::round(a * 100) / 100;
    return chance(0.05) ? -a : a;
  }
  double rate(double limit) {
    double typed = chance(0.2) ? uniform(-0.01, 0.01) : uniform(0, limit);
    if (chance(0.7)) typed = std::round(typed * 10000) / 10000;
    return percentasfraction(chance(0.05) ? -typed : typed);
  }
  std::int32_t days() { return chance(0.1) ? between(-400, 4000) : between(1, 400); }
  std::int32_t year() { return chance(0.5) ? 360 : chance(0.5) ? 365 : between(1, 400); }
};

// A tenth under an emulator and under AddressSanitizer.
constexpr int casespercalculation = testsupport::scaledcases(100000);

// The program's results or error against the model's: the same error, or
// each value shown alike unless the model's is near a tie.
template <class Program>
void compare(const std::string& what, const exactmodel::discount::results& model,
             const std::vector<format>& formats, Program program, tally& t) {
  auto neartie = [](std::size_t, const exactmodel::shownvalue& expected) { return expected.neartie; };
  testsupport::compareshown(what, model, formats, program, neartie, t);
}

TEST(Discount, ShownValuesAreTheExactValuesRounded) {
  std::uint64_t seed = testsupport::seed();
  inputs in(seed);
  tally t;
  for (int i = 0; i < casespercalculation && !HasFatalFailure(); ++i) {
    double s = in.amount();
    double d = in.rate(60);
    std::int32_t days = in.days();
    std::int32_t y = in.year();
    std::string what = "seed " + std::to_string(seed) + " case " + std::to_string(i) + ": ";
    compare(what + "bank " + describe({s, d}, {days, y}), exactmodel::discount::bank(s, d, days, y),
            {amount, amount},
            [&] {
              auto r = discount::bank(s, d, days, y);
              return std::vector<double>{r.discount, r.proceeds};
            },
            t);
    compare(what + "maturity " + describe({s, d}, {days, y}),
            exactmodel::discount::maturity(s, d, days, y), {amount, amount},
            [&] {
              auto r = discount::maturity(s, d, days, y);
              return std::vector<double>{r.value, r.discount};
            },
            t);
    compare(what + "equivalent " + describe({d}, {days, y}),
            exactmodel::discount::equivalent(d, days, y), {rate, rate},
            [&] {
              auto r = discount::equivalent(d, days, y);
              return std::vector<double>{r.interest, r.discount};
            },
            t);
    double rate2 = in.rate(30);
    std::int32_t days2 = in.days();
    compare(what + "note " + describe({s, d, rate2}, {days, days2, y}),
            exactmodel::discount::note(s, d, days, rate2, days2, y), {amount, amount, amount},
            [&] {
              auto r = discount::note(s, d, days, rate2, days2, y);
              return std::vector<double>{r.maturity, r.discount, r.proceeds};
            },
            t);
    std::int32_t billdays = in.chance(0.02) ? in.between(-5, 370) : in.between(1, 365);
    double billrate = in.rate(in.chance(0.1) ? 110 : 15);
    compare(what + "bill " + describe({billrate}, {billdays}),
            exactmodel::discount::bill(billdays, billrate), {amount, rate, rate},
            [&] {
              auto r = discount::bill(billdays, billrate);
              return std::vector<double>{r.price, r.moneymarket, r.bondequivalent};
            },
            t);
  }
  // Most values are decided; the near ties are few.
  EXPECT_GT(t.compared, 4 * t.neartie);
  EXPECT_GT(t.domain, 0);
}

}  // namespace
}  // namespace quantelo
