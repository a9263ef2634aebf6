// The cash-flow formulas against the exact model
// (testsupport/exactcashflows). Every rate: series planted as products of
// factors (u - rho) in u = 1+r, up to six roots placed close together,
// double roots among them, and roots far apart over the whole
// bracket, beside factors whose roots lie outside it; the flows rounded to
// doubles, which moves the roots, so that the exact roots of the flows as
// doubles are the reference. Every one must be found and no other, each
// shown (per cent, 4 decimals) as the exact one, unless that lies within
// 1e-9 of a tie of its last digit. The same series on dates 365 days
// apart, in a shuffled order, must give the same rates as dated flows.
// The net present values, payback periods, MIRR and XNPV of random short
// series are compared in the decimals shown. A failure names the seed and
// the case; QUANTELO_DIFF_SEED runs another seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "formula/cashflows.h"
#include "formula/solver.h"
#include "testsupport/casescale.h"
#include "testsupport/digits.h"
#include "testsupport/draws.h"
#include "testsupport/exactcashflows.h"
#include "testsupport/programshown.h"
#include "testsupport/seed.h"

namespace quantelo {
namespace {

using exactannuities::agreement;
using exactmodel::rational;
using flows = std::vector<double>;
using testsupport::g17;

constexpr int plantedcases = testsupport::scaledcases(1500);
constexpr int valuecases = testsupport::scaledcases(5000);

using inputs = testsupport::draws;

struct planted {
  flows series;
  bool exact;  // the flows are the product itself, unrounded
};

// ln(1+r) of the near roots: within the grid's finest part.
constexpr double nearhalfwidth = 0.35;

// Roots close together near 0 (simple, anywhere), a few far apart, and a
// factor with no root in the bracket now and then; the coefficients
// rounded to doubles.
planted roundedseries(inputs& in) {
  std::vector<rational> roots;
  int near = in.between(1, 6);
  double l = in.uniform(-nearhalfwidth, nearhalfwidth - 0.03 * near);
  for (int k = 0; k < near; ++k) {
    roots.push_back(exactmodel::exact(std::exp(l)));
    l += in.uniform(0.003, 0.03);
  }
  int far = in.between(0, 2);
  for (int k = 0; k < far; ++k)
    roots.push_back(exactmodel::exact(std::exp(in.chance(0.5) ? in.uniform(0.9 + 2.5 * k, 2.5 + 2.5 * k)
                                                              : -in.uniform(0.9 + 2.5 * k, 2.5 + 2.5 * k))));
  // Outside the bracket: below -100 % or beyond 10^6 %.
  if (in.chance(0.3)) roots.push_back(exactmodel::exact(-in.uniform(0.1, 5)));
  if (in.chance(0.2)) roots.push_back(exactmodel::exact(in.uniform(2e4, 1e6)));
  std::vector<rational> p = exactcashflows::product(roots);
  double scale = (in.chance(0.5) ? -1 : 1) * std::pow(10.0, in.uniform(0, 6));
  flows series;
  for (const rational& c : p) series.push_back(exactmodel::nearestdouble(c * exactmodel::exact(scale)));
  return {series, false};
}

// Roots of 64ths, simple or double, the flows exact: a double root stays
// one. Near 0 they lie at least 1/64 apart.
planted exactseries(inputs& in) {
  for (;;) {
    std::vector<rational> roots;
    int near = in.between(1, 4);
    int m = in.between(44, 94 - 2 * near);
    int total = 0;
    for (int k = 0; k < near && total < 6; ++k) {
      int times = in.chance(0.5) ? 2 : 1;
      for (int j = 0; j < times && total < 6; ++j, ++total) roots.push_back(rational(m, 64));
      m += in.between(1, 3);
      if (m > 95) break;
    }
    if (in.chance(0.4)) roots.push_back(rational(in.between(3, 9) * 64 + 7, 64));  // 200 % to 800 %
    if (in.chance(0.3)) roots.push_back(rational(in.between(1, 8), 64));  // -98 % to -88 %
    std::vector<rational> p = exactcashflows::product(roots);
    rational scale = rational(in.between(1, 125) * (in.chance(0.5) ? -1 : 1)) * rational(1 << in.between(0, 10));
    flows series;
    bool representable = true;
    for (const rational& c : p) {
      rational value = c * scale;
      double d = exactmodel::nearestdouble(value);
      if (exactmodel::exact(d) != value) representable = false;
      series.push_back(d);
    }
    if (representable) return {series, true};
  }
}

// Zeros around: leading zero flows leave the polynomial as it is,
// trailing ones multiply it by u, whose root 0 lies outside the bracket.
void pad(inputs& in, flows& series) {
  if (in.chance(0.2)) series.insert(series.begin(), static_cast<std::size_t>(in.between(1, 3)), 0.0);
  if (in.chance(0.2)) series.insert(series.end(), static_cast<std::size_t>(in.between(1, 3)), 0.0);
}

std::string describe(const flows& series) {
  std::ostringstream out;
  out << "seed " << testsupport::seed() << " flows";
  for (double f : series) out << " " << g17(f);
  return out.str();
}

void expectrates(const cashflows::everyrate& found, const std::vector<exactmodel::bracket>& exact,
                 const std::string& what) {
  ASSERT_EQ(found.count, static_cast<std::int32_t>(exact.size())) << what;
  for (std::size_t k = 0; k < exact.size() && k < cashflows::shownrates; ++k) {
    exactmodel::shownvalue e = exactmodel::roundedshown(exact[k], 4, 2);
    if (e.neartie) continue;
    EXPECT_EQ(testsupport::programshown(found.rates[k], 4, 2), e.text) << what << " rate " << k;
  }
}

TEST(CashflowsDifferentialTest, EveryPlantedRateAndNoOther) {
  inputs in(testsupport::seed());
  for (int c = 0; c < plantedcases; c++) {
    planted p = in.chance(0.5) ? roundedseries(in) : exactseries(in);
    pad(in, p.series);
    std::string what = describe(p.series) + (p.exact ? " (exact)" : "");
    std::vector<exactmodel::bracket> exact =
        exactcashflows::everyrate(p.series, solver::lowestrate, solver::highestrate);
    expectrates(cashflows::everyirr(p.series), exact, what);
    if (c % 8 == 0) {
      // On dates a year of 365 days apart, shuffled, from any first day.
      std::vector<std::size_t> order(p.series.size());
      for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
      std::shuffle(order.begin(), order.end(), in.engine());
      flows amounts;
      std::vector<std::int32_t> days;
      for (std::size_t k : order) {
        amounts.push_back(p.series[k]);
        days.push_back(700000 + 365 * static_cast<std::int32_t>(k));
      }
      expectrates(cashflows::everyxirr(amounts, days), exact, "dated " + what);
    }
    if (HasFailure()) return;
  }
}

void expectshown(double program, const rational& exact, int decimals, const std::string& what) {
  exactmodel::shownvalue e = exactmodel::roundedshown(exactmodel::point(exact), decimals);
  if (!e.neartie) {
    EXPECT_EQ(testsupport::programshown(program, decimals), e.text) << what;
  }
}

flows randomseries(inputs& in) {
  flows series(static_cast<std::size_t>(in.between(1, 30)));
  for (double& f : series) {
    f = in.chance(0.1) ? 0 : std::round(in.uniform(-1e5, 1e5) * 100) / 100;
    if (in.chance(0.5)) f = std::fabs(f);
  }
  if (in.chance(0.7)) series[0] = -std::fabs(series[0]);
  return series;
}

double randomrate(inputs& in) {
  if (in.chance(0.05)) return 0;
  return std::round(in.uniform(in.chance(0.1) ? -95 : -5, in.chance(0.1) ? 500 : 30) * 1e4) / 1e6;
}

TEST(CashflowsDifferentialTest, PresentValuesPaybacksAndMirr) {
  inputs in(testsupport::seed() + 1);
  for (int c = 0; c < valuecases; c++) {
    flows series = randomseries(in);
    double k = randomrate(in);
    std::string what = describe(series) + " k " + g17(k);
    cashflows::presentvalues p = cashflows::npv(series, k);
    exactcashflows::presentvalues e = exactcashflows::npv(series, k);
    expectshown(p.npv, e.npv, 2, "npv " + what);
    expectshown(p.inflows, e.inflows, 2, "inflows " + what);
    expectshown(p.outflows, e.outflows, 2, "outflows " + what);
    ASSERT_EQ(p.index.has_value(), e.outflows != 0) << what;
    if (p.index) expectshown(*p.index, e.inflows / -e.outflows, 4, "index " + what);

    cashflows::paybacks b = cashflows::payback(series, k);
    exactcashflows::paybacks eb = exactcashflows::payback(series, k);
    ASSERT_EQ(b.plain.has_value(), eb.plain.has_value()) << what;
    ASSERT_EQ(b.discounted.has_value(), eb.discounted.has_value()) << what;
    if (b.plain) expectshown(*b.plain, *eb.plain, 4, "payback " + what);
    if (b.discounted) expectshown(*b.discounted, *eb.discounted, 4, "discounted " + what);

    double reinvest = randomrate(in);
    std::optional<double> m = cashflows::mirr(series, k, reinvest);
    std::optional<exactannuities::real> em = exactcashflows::mirr(series, k, reinvest);
    ASSERT_EQ(m.has_value(), em.has_value()) << what;
    if (m) {
      EXPECT_NE(exactannuities::compare(*m, *em, 6), agreement::differs)
          << "mirr " << what << " reinvest " << g17(reinvest) << " " << em->text();
    }
    if (HasFailure()) return;
  }
}

TEST(CashflowsDifferentialTest, NetPresentValueOfDatedFlows) {
  inputs in(testsupport::seed() + 2);
  for (int c = 0; c < valuecases; c++) {
    flows amounts = randomseries(in);
    std::vector<std::int32_t> days;
    std::int32_t start = in.between(693596, 766000);  // 1900 to 2097
    for (std::size_t k = 0; k < amounts.size(); ++k)
      days.push_back(start + in.between(in.chance(0.2) ? -3000 : 0, 9000));
    double rate = randomrate(in);
    double x = cashflows::xnpv(amounts, days, rate);
    exactannuities::real e = exactcashflows::xnpv(amounts, days, rate);
    EXPECT_NE(exactannuities::compare(x, e, 2), agreement::differs)
        << describe(amounts) << " rate " << g17(rate) << " exact " << e.text();
    if (HasFailure()) return;
  }
}

}  // namespace
}  // namespace quantelo
