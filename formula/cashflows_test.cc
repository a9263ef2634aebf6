// The cash-flow formulas: published worked examples (each row names its
// source), the series where a tool that starts from a guess returns one
// rate and every rate is found here, the rules that prove a rate unique,
// the reports of the domain, and the cost of a long series. The
// differential (cashflows_differential_test.cc) covers the digits
// everywhere else.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "console/domainerrors.h"
#include "console/runerror.h"
#include "formula/calendar.h"
#include "formula/cashflows.h"
#include "formula/percent.h"
#include "formula/solver.h"
#include "testsupport/exactcashflows.h"
#include "testsupport/programshown.h"

namespace quantelo {
namespace {

using testsupport::programshown;
using flows = std::vector<double>;

double percent(double typed) { return percentasfraction(typed); }

std::int32_t day(std::int32_t y, std::int32_t m, std::int32_t d) {
  return calendar::daynumber({y, m, d});
}

// The rates as the screen shows them, per cent with 4 decimals.
std::vector<std::string> shownrates(const cashflows::everyrate& r) {
  std::vector<std::string> shown;
  for (std::int32_t k = 0; k < r.count && k < cashflows::shownrates; ++k)
    shown.push_back(programshown(r.rates[static_cast<std::size_t>(k)], 4, 2));
  return shown;
}

// The exact model's rates of the same flows, shown alike.
std::vector<std::string> exactrates(const flows& f) {
  std::vector<std::string> shown;
  for (const auto& b : exactcashflows::everyrate(f, solver::lowestrate, solver::highestrate))
    shown.push_back(exactmodel::roundedshown(b, 4, 2).text);
  return shown;
}

struct anchor {
  const char* source;
  std::function<double()> value;
  int decimals;
  int scale;
  const char* expected;
};

TEST(CashflowsAnchors, PublishedExamples) {
  // The spreadsheet functions discount their first value by one period:
  // their series here starts with a flow of 0 at time 0.
  const flows payments{0, 500, 1500, 4000, 10000};
  const flows months{0, 50, 60, 40, 100, 25};
  const flows project{-70000, 12000, 15000, 18000, 21000, 26000};
  const flows mirrexample{-120000, 39000, 30000, 21000, 37000, 46000};
  const flows level{-10000, 3000, 3000, 3000, 3000, 3000};
  const flows outlay{-23000, 3000, 5000, 6000, 7000, 8000};
  const flows alternative{-72000, 25000, 25000, 15000, 10000, 30000};
  const flows discounted{-1000, 347, 394, 424, 600};
  const flows savings{-345000, 220000, 100000, 100000, 100000};
  const flows fourflows{-700, 750, 900, 600, 850};
  const std::vector<double> dated{-10000, 2750, 4250, 3250, 2750};
  const std::vector<std::int32_t> datedays{day(2008, 1, 1), day(2008, 3, 1), day(2008, 10, 30),
                                           day(2009, 2, 15), day(2009, 4, 1)};
  const std::vector<double> zc{-12000, 3000, 4300, 3250, 2200};
  const std::vector<std::int32_t> zcdays{day(2009, 2, 1), day(2009, 4, 1), day(2009, 11, 30),
                                         day(2010, 3, 15), day(2010, 5, 1)};
  const std::vector<double> gt{-12000, 2800, 3250, 4460, 5000};
  const std::vector<std::int32_t> gtdays{day(1991, 2, 1), day(1991, 5, 1), day(1991, 10, 1),
                                         day(1992, 2, 1), day(1992, 4, 1)};
  const std::vector<double> cc{-2750, 1000, 2000};
  const std::vector<std::int32_t> ccdays{day(2008, 2, 5), day(2008, 7, 5), day(2009, 1, 5)};
  auto firstrate = [](const cashflows::everyrate& r) { return r.rates[0]; };
  const anchor anchors[] = {
      {"livecycle.helpmax.net, FormCalc NPV: 10%, 500 1500 4000 10000 in the next four years",
       [&] { return cashflows::npv(payments, percent(10)).npv; }, 8, 0, "11529.60863329"},
      {"livecycle.helpmax.net, FormCalc NPV: 2.75%, 50 60 40 100 25 in the next five months",
       [&] { return cashflows::npv(months, percent(2.75) / 12).npv; }, 8, 0, "273.14193838"},
      {"livecycle.helpmax.net, FormCalc NPV: 6.5%, 5000 a year from now",
       [&] { return cashflows::npv(flows{0, 5000}, percent(6.5)).npv; }, 8, 0, "4694.83568075"},
      {"cellworks.au Irr: -70000 12000 15000 18000 21000 26000",
       [&] { return firstrate(cashflows::everyirr(project)); }, 2, 2, "8.66"},
      {"greytrout.com SS user guide IRR: -700 750 900 600 850",
       [&] { return firstrate(cashflows::everyirr(fourflows)); }, 6, 0, "1.046214"},
      {"maneev.com MIRR: -120000 39000 30000 21000 37000 46000, 10% and 12%",
       [&] { return *cashflows::mirr(mirrexample, percent(10), percent(12)); }, 2, 2, "12.61"},
      {"calcdomain.com payback: 10000, 3000 for five years",
       [&] { return *cashflows::payback(level, percent(10)).plain; }, 2, 0, "3.33"},
      {"justaaa.com finance 36940: 23000, then 3000 5000 6000 7000 8000",
       [&] { return *cashflows::payback(outlay, percent(15)).plain; }, 2, 0, "4.25"},
      {"justaaa.com finance 165807: 72000, investment A",
       [&] { return *cashflows::payback(alternative, 0).plain; }, 1, 0, "3.7"},
      {"wizedu.com question 3682: 1000, 347 394 424 600 at 14%",
       [&] { return *cashflows::payback(discounted, percent(14)).discounted; }, 2, 0, "3.30"},
      {"qammunity.org 8083525: 345000, 220000 then 100000, 9%: 2 years and 279 days",
       [&] { return *cashflows::payback(savings, percent(9)).discounted * 365 - 2 * 365; }, 0, 0,
       "279"},
      {"the spreadsheet functions' XNPV example: -10000 2750 4250 3250 2750 from 2008-01-01, 9%",
       [&] { return cashflows::xnpv(dated, datedays, percent(9)); }, 2, 0, "2086.65"},
      {"the spreadsheet functions' XIRR example: the same flows",
       [&] { return firstrate(cashflows::everyxirr(dated, datedays)); }, 4, 2, "37.3363"},
      {"wiki.zcubes.com calci XNPV: -12000 3000 4300 3250 2200 from 2009-02-01, 95%",
       [&] { return cashflows::xnpv(zc, zcdays, percent(95)); }, 6, 0, "-4330.389965"},
      {"greytrout.com SS user guide XIRR: -12000 2800 3250 4460 5000 from 1991-02-01",
       [&] { return firstrate(cashflows::everyxirr(gt, gtdays)); }, 4, 0, "0.3632"},
      {"calcapp.net XIRR: -2750 1000 2000 from 2008-02-05, roughly 12.4%",
       [&] { return firstrate(cashflows::everyxirr(cc, ccdays)); }, 1, 2, "12.4"},
  };
  for (const anchor& a : anchors)
    EXPECT_EQ(programshown(a.value(), a.decimals, a.scale), a.expected) << a.source;
}

// Series with more than one rate, where a tool that starts from a guess
// returns one of them: every rate is found here, each as the exact model
// finds it, the published one among them.
struct multiple {
  const char* source;
  flows series;
  std::vector<std::string> rates;  // in per cent, 4 decimals
};

TEST(CashflowsAnchors, EveryRateWhereAGuessFindsOne) {
  const multiple cases[] = {
      // The guide gives -0.32606171 from the guess 0; the other rate is
      // the larger root of the quartic.
      {"greytrout.com SS user guide IRR(0, -80 90 67 72 -90) = -0.32606171",
       {-80, 90, 67, 72, -90},
       {"-32.6062", ""}},
      // u^2 - 5u + 5 = 0 in u = 1+r: (5 -+ sqrt 5)/2, "approximately 38%
      // and 260%".
      {"edupristine.com multiple IRR problem: -2000 10000 -10000",
       {-2000, 10000, -10000},
       {"38.1966", "261.8034"}},
      // A double root: the net present value touches 0 at 0 % without
      // changing sign.
      {"(-1, 2, -1): -(1 - v)^2, a double root at 0", {-1, 2, -1}, {"0.0000"}},
      {"(-100, 230, -132): -(u - 1.1)(u - 1.2)*100", {-100, 230, -132}, {"10.0000", "20.0000"}},
      // (u - 2073/2048)^2 (u - 2076/2048): a double root and a simple one
      // in one cell of the grid, whose ends differ in sign.
      {"a double root beside a simple one",
       {1, -3.0380859375, 3.0766546726226807, -1.0385707723908126},
       {"1.2207", "1.3672"}},
      // -1376 (u - 63/64)^2 (u - 1)^2 (u - 65/64)^2 rounded to doubles: the
      // value lies within its error of 0 at several nodes around 0.
      {"a double root at 0 between two others, the flows rounded",
       {-1376, 8256, -20639.328125, 27517.3125, -20635.968832015991, 8253.3126640319824,
        -1375.3282070159912},
       {"-1.5625", "0.0000", "1.5625"}},
      // (u - 1)^2 (u - 1.25)^2 (u - 1.5): two double roots beside a simple one.
      {"(u-1)^2 (u-1.25)^2 (u-1.5)", {1, -6, 14.3125, -16.96875, 10, -2.34375},
       {"0.0000", "25.0000", "50.0000"}},
  };
  for (const multiple& m : cases) {
    cashflows::everyrate r = cashflows::everyirr(m.series);
    std::vector<std::string> exact = exactrates(m.series);
    EXPECT_EQ(shownrates(r), exact) << m.source;
    ASSERT_EQ(exact.size(), m.rates.size()) << m.source;
    for (std::size_t k = 0; k < m.rates.size(); ++k)
      if (!m.rates[k].empty()) {
        EXPECT_EQ(exact[k], m.rates[k]) << m.source;
      }
  }
}

TEST(CashflowsRates, MoreThanNineAreCountedAndTheFirstNineShown) {
  // (u - 1.1)(u - 1.2)...(u - 2.2): twelve rates, 10 % to 120 %, each far
  // from its neighbours on the grid.
  flows series{1};
  for (int k = 1; k <= 12; ++k) {
    double rho = 1 + k / 10.0;
    flows next(series.size() + 1, 0);
    for (std::size_t j = 0; j < series.size(); ++j) {
      next[j] += series[j];
      next[j + 1] -= rho * series[j];
    }
    series = next;
  }
  cashflows::everyrate r = cashflows::everyirr(series);
  std::vector<std::string> exact = exactrates(series);
  ASSERT_EQ(exact.size(), 12u);
  EXPECT_EQ(r.count, 12);
  EXPECT_EQ(shownrates(r), std::vector<std::string>(exact.begin(), exact.begin() + 9));
}

TEST(CashflowsRates, NoneWhereNoRateGivesTheseValues) {
  EXPECT_EQ(cashflows::everyirr(flows{100, 50, 25}).count, 0);
  EXPECT_EQ(cashflows::everyirr(flows{0, 0, 0}).count, 0);
  EXPECT_EQ(cashflows::everyirr(flows{-1, 1.5, -1}).count, 0);  // u^2 - 1.5u + 1 > 0
  EXPECT_EQ(cashflows::everyirr(flows{-1, 0, 0, 0}).count, 0);
}

struct proof {
  flows series;
  cashflows::uniqueness proved;
};

TEST(CashflowsRates, UniqueWhereTheRulesOfSignsProveIt) {
  using cashflows::uniqueness;
  const proof cases[] = {
      {{-100, 0, 60, 0, 60}, uniqueness::onlyrate},  // one change, zeros skipped
      {{100, -50, -60}, uniqueness::onlyrate},
      // Two changes of the flows; the running sum -100, -40, 10, 0, 5
      // changes once and ends above 0.
      {{-100, 60, 50, -10, 5}, uniqueness::onlypositiverate},
      // The running sum -100, -40, 10, 0 ends at 0: nothing proved.
      {{-100, 60, 50, -10}, uniqueness::unproved},
      // Its other rate, -32.6 %, lies below 0.
      {{-80, 90, 67, 72, -90}, uniqueness::onlypositiverate},
      {{-100, 230, -132}, uniqueness::unproved},
  };
  for (const proof& p : cases)
    EXPECT_EQ(cashflows::everyirr(p.series).proved, p.proved) << p.series.size();
  // Dated flows are read in the order of their days, a day's flows summed:
  // in the order given these change sign twice.
  const std::vector<double> amounts{60, -100, 60};
  const std::vector<std::int32_t> days{400, 0, 800};
  EXPECT_EQ(cashflows::everyxirr(amounts, days).proved, uniqueness::onlyrate);
  // -100 and 150 on one day are 50: no flow below 0 is left, and no rate.
  const std::vector<std::int32_t> sameday{0, 0, 365};
  EXPECT_EQ(cashflows::everyxirr(std::vector<double>{-100, 150, 60}, sameday).proved,
            uniqueness::unproved);
}

TEST(CashflowsDated, YearlyDatesAreTheSeriesOfPeriodsInAnyOrderAndFromAnyFirstDay) {
  // Dates 365 days apart make the dated flows the periodic series; the
  // first flow's date is d0, so that flows before it are allowed, and the
  // rates do not depend on which flow comes first.
  const flows series{-80, 90, 67, 72, -90};
  std::vector<std::int32_t> days;
  for (std::int32_t t = 0; t < 5; ++t) days.push_back(1000 + 365 * t);
  EXPECT_EQ(shownrates(cashflows::everyxirr(series, days)), exactrates(series));
  const std::vector<double> shuffled{72, -80, -90, 90, 67};
  const std::vector<std::int32_t> shuffleddays{days[3], days[0], days[4], days[1], days[2]};
  EXPECT_EQ(shownrates(cashflows::everyxirr(shuffled, shuffleddays)), exactrates(series));
  // XNPV at d0 = the fourth period: NPV times (1+k)^3.
  double k = percent(10);
  double xnpv = cashflows::xnpv(shuffled, shuffleddays, k);
  exactannuities::real model = exactcashflows::xnpv(shuffled, shuffleddays, k);
  EXPECT_EQ(exactannuities::compare(xnpv, model, 6), exactannuities::agreement::same);
  EXPECT_EQ(programshown(xnpv, 4), programshown(cashflows::npv(series, k).npv * 1.331, 4));
}

TEST(CashflowsPresentValues, IndexAndItsAbsenceWithoutOutflows) {
  cashflows::presentvalues p = cashflows::npv(flows{-1000, 550, 605}, percent(10));
  EXPECT_EQ(programshown(p.npv, 2), "0.00");
  EXPECT_EQ(programshown(p.inflows, 2), "1000.00");
  EXPECT_EQ(programshown(p.outflows, 2), "-1000.00");
  ASSERT_TRUE(p.index.has_value());
  EXPECT_EQ(programshown(*p.index, 4), "1.0000");
  EXPECT_FALSE(cashflows::npv(flows{0, 550, 605}, percent(10)).index.has_value());
}

TEST(CashflowsPaybacks, NeverAndFromTheStart) {
  // The running sum ends below 0: never; it dips again after reaching 0:
  // the later crossing; it never falls below 0: 0 periods.
  cashflows::paybacks p = cashflows::payback(flows{-100, 30, 30, 30}, 0);
  EXPECT_FALSE(p.plain.has_value());
  EXPECT_FALSE(p.discounted.has_value());
  EXPECT_EQ(programshown(*cashflows::payback(flows{-100, 100, -50, 100}, 0).plain, 4), "2.5000");
  EXPECT_EQ(programshown(*cashflows::payback(flows{0, 10, 20}, percent(5)).discounted, 4),
            "0.0000");
  EXPECT_FALSE(cashflows::mirr(flows{100, 200}, 0.1, 0.1).has_value());
  EXPECT_FALSE(cashflows::mirr(flows{-100, -200}, 0.1, 0.1).has_value());
}

struct domainrow {
  const char* what;
  std::function<void()> compute;
  int error;
};

TEST(CashflowsDomain, RatesAtOrBelowMinus100PerCent) {
  namespace err = console::err;
  const flows f{-100, 110};
  const std::vector<std::int32_t> d{0, 365};
  const domainrow rows[] = {
      {"npv at -100 %", [&] { cashflows::npv(f, -1); }, err::cashflowrate},
      {"payback below -100 %", [&] { cashflows::payback(f, -1.5); }, err::cashflowrate},
      {"xnpv at -100 %", [&] { cashflows::xnpv(f, d, -1); }, err::cashflowrate},
      {"mirr finance rate", [&] { cashflows::mirr(f, -1, 0.1); }, err::financerate},
      {"mirr reinvestment rate", [&] { cashflows::mirr(f, 0.1, -2); }, err::reinvestmentrate},
  };
  for (const domainrow& r : rows) {
    try {
      r.compute();
      ADD_FAILURE() << r.what << ": no error";
    } catch (const console::runerror& e) {
      EXPECT_EQ(e.number(), r.error) << r.what;
    }
  }
}

TEST(CashflowsCost, EveryRateOfTheLongestSeriesInAThousandEvaluations) {
#if defined(QUANTELO_EMULATED)
  // Every build takes the same steps, which the same-bytes session shows;
  // under an emulator one search of the longest series takes half a minute.
  GTEST_SKIP() << "counted in the builds that run natively";
#endif
  // An investment repaid over 9,998 periods, and a series of pseudo-random
  // flows of both signs.
  flows repaid(cashflows::longest, 150);
  repaid[0] = -1e6;
  flows mixed(cashflows::longest);
  std::uint32_t state = 1;
  for (double& f : mixed) {
    state = state * 1103515245u + 12345u;
    f = static_cast<double>((state >> 16) % 2001) - 1000;
  }
  for (const flows* f : {&repaid, &mixed}) {
    cashflows::everyrate r = cashflows::everyirr(*f);
    EXPECT_GE(r.count, 1);
    EXPECT_LE(r.evaluations, 1000);
  }
}

}  // namespace
}  // namespace quantelo
