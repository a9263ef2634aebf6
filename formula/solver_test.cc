// The rate solver against the exact model's root: random annuities whose
// rate is known, and the hard cases (rates near 0, very long terms, a rate
// near either end of the bracket, a payment barely above the interest).
// Each rate must show the exact root's digits (per cent with 4 decimals is
// the fraction with 6) and take at most 60 evaluations of the annuity.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "formula/annuities.h"
#include "formula/solver.h"
#include "testsupport/casescale.h"
#include "testsupport/digits.h"
#include "testsupport/exactannuities.h"
#include "testsupport/seed.h"

namespace quantelo {
namespace {

using exactannuities::agreement;
using exactannuities::real;
using testsupport::g17;

constexpr int randomcases = testsupport::scaledcases(10000);

// The present value of n payments of R at the rate i, as a double.
double presentvalueat(double payment, std::int32_t n, double i) {
  real factor = -exactannuities::expm1(-(real(static_cast<double>(n)) *
                                         exactannuities::log1p(real(i)))) /
                real(i);
  return (real(payment) * factor).todouble();
}

// The program's rate against the model's, and the evaluations it took.
void expectrate(double a, double payment, std::int32_t n, const std::string& what) {
  exactannuities::outcome model = exactannuities::rate(a, payment, n, 12);
  std::optional<annuities::rates> got = annuities::rate(a, payment, n, 12);
  std::string args = what + ": A " + g17(a) + ", R " + g17(payment) + ", n " + std::to_string(n);
  ASSERT_EQ(got.has_value(), !model.results.empty()) << args;
  annuities::ratesearch search = annuities::searchrate(a, payment, n);
  EXPECT_LE(search.evaluations, solver::evaluationlimit) << args;
  if (!got) return;
  EXPECT_TRUE(search.converged) << args;
  EXPECT_NE(exactannuities::compare(got->perperiod, model.results[0], 6), agreement::differs)
      << args << ": rate " << g17(got->perperiod) << ", exact " << model.results[0].text();
  EXPECT_NE(exactannuities::compare(got->nominal, model.results[1], 6), agreement::differs) << args;
}

TEST(RateSolver, RandomAnnuitiesShowTheExactRoot) {
  std::mt19937_64 g(testsupport::seed());
  auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<>(lo, hi)(g); };
  int mostevaluations = 0;
  for (int c = 0; c < randomcases; ++c) {
    double i = 0;
    switch (c % 4) {
      case 0: i = uniform(-0.05, 0.05); break;
      case 1: i = std::pow(10.0, uniform(-12, 0)); break;
      case 2: i = std::pow(10.0, uniform(0, 4)) * 0.999; break;
      default: i = -std::pow(10.0, uniform(-10, std::log10(0.9998))); break;
    }
    auto n = static_cast<std::int32_t>(std::pow(10.0, uniform(0, c % 10 == 0 ? 7 : 3)));
    double payment = std::round(std::pow(10.0, uniform(0, 6)) * 100) / 100;
    double a = presentvalueat(payment, n, i);
    if (!std::isfinite(a) || a == 0) continue;
    mostevaluations = std::max(mostevaluations, annuities::searchrate(a, payment, n).evaluations);
    expectrate(a, payment, n, "case " + std::to_string(c) + " seed " +
                                  std::to_string(testsupport::seed()));
    if (HasFailure()) break;
  }
  EXPECT_LE(mostevaluations, solver::evaluationlimit);
}

TEST(RateSolver, HardCases) {
  struct hard {
    const char* what;
    double a, payment;
    std::int32_t n;
  };
  const hard cases[] = {
      {"rate exactly 0", 36000, 100, 360},
      {"rate 1e-12 a period", presentvalueat(100, 360, 1e-12), 100, 360},
      {"rate -1e-12 a period", presentvalueat(100, 360, -1e-12), 100, 360},
      {"rate 1e-15, long term", presentvalueat(250, 1000000, 1e-15), 250, 1000000},
      {"very long term", presentvalueat(10, 2147483647, 0.001), 10, 2147483647},
      {"very long term, negative rate", presentvalueat(1, 100000000, -1e-9), 1, 100000000},
      {"payment barely above the interest", 1e6, 5000.0000001, 600},
      {"near the top of the bracket", presentvalueat(1, 30, 9999), 1, 30},
      {"near the bottom of the bracket", presentvalueat(1, 5, -0.99985), 1, 5},
      {"one period", 95.238095238095, 100, 1},
  };
  for (const hard& h : cases) expectrate(h.a, h.payment, h.n, h.what);
}

TEST(RateSolver, NoRootInTheBracket) {
  struct none {
    const char* what;
    double a, payment;
    std::int32_t n;
  };
  const none cases[] = {
      {"present value of the other sign", -1000, 100, 12},
      {"no payment", 1000, 0, 12},
      {"no present value", 0, 100, 12},
      {"below the value at 10^6 per cent", 1e-5, 1, 10},
      {"above the value at -99.99 per cent", 1e30, 1, 5},
  };
  for (const none& c : cases) {
    EXPECT_FALSE(annuities::rate(c.a, c.payment, c.n, 12).has_value()) << c.what;
    EXPECT_TRUE(exactannuities::rate(c.a, c.payment, c.n, 12).results.empty()) << c.what;
  }
}

// The solver alone, on a function with a known root: x^3 - 2 from either
// side of a bracket that holds it, and none where the bracket does not.
TEST(RateSolver, FindsTheRootOfAnyFunctionOnItsBracket) {
  auto cube = [](const console::extended& x) {
    return solver::point{x * x * x - 2, 3 * x * x};
  };
  solver::outcome found = solver::findroot(cube);
  ASSERT_TRUE(found.root.has_value());
  EXPECT_EQ(console::rounded(*found.root), std::cbrt(2.0));
  EXPECT_LE(found.evaluations, solver::evaluationlimit);
  EXPECT_TRUE(found.converged);
  EXPECT_FALSE(solver::findroot(cube, 2, 3).root.has_value());
  EXPECT_EQ(console::rounded(*solver::findroot(cube, -1, 2).root), std::cbrt(2.0));
}

}  // namespace
}  // namespace quantelo
