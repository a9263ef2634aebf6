// The advanced calculations against the exact model: the APR disclosure of
// a loan with fees (every amount to the cent, the rates in the digits
// shown), the balloon loan's payment and last payment on the rounded
// schedule, and the growing annuity's present value and amount, with a
// share of edge values (growth at and next to the rate, rates near -100 %,
// one period, long terms, fees next to the loan, balloons next to the
// loan's value). A result whose exact value lies so near a tie of its last
// digit that a few roundings could cross it is left undecided, and so is a
// loan whose exact payment lies within 10^-9 of a half cent. A failure
// names the seed and the case; QUANTELO_DIFF_SEED runs another seed.
#include "formula/advanced.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "console/runerror.h"
#include "formula/percent.h"
#include "testsupport/casescale.h"
#include "testsupport/digits.h"
#include "testsupport/draws.h"
#include "testsupport/exactadvanced.h"
#include "testsupport/programresults.h"
#include "testsupport/seed.h"
#include "testsupport/shownagainstmodel.h"

namespace quantelo {
namespace {

using exactannuities::real;
using testsupport::describe;
using testsupport::g17;

// Each case costs a few functions at 256 bits, a root search or a
// schedule's rows: 3*10^4 of them keep each test within two seconds.
constexpr int cases = testsupport::scaledcases(30000);

class inputs : public testsupport::draws {
 public:
  using draws::draws;

  // Money with two decimals, mostly 1 to 10^7, with tiny sums, sums near
  // 10^15, sums with digits below the cent, and a few at or below zero.
  double money() {
    if (chance(0.02)) return chance(0.5) ? 0 : -std::round(uniform(0, 1000) * 100) / 100;
    if (chance(0.03)) return std::round(uniform(0.01, 1) * 100) / 100;
    if (chance(0.01)) return std::round(std::pow(10, uniform(13, 15.1)) * 100) / 100;
    if (chance(0.03)) return std::pow(10, uniform(-3, 6));
    return std::round(std::pow(10, uniform(0, 7)) * 100) / 100;
  }
  double percent() {
    double typed = 0;
    double pick = uniform(0, 1);
    if (pick < 0.6) typed = std::round(uniform(0, 30) * 100) / 100;
    else if (pick < 0.7) typed = std::round(uniform(0, 30) * 10000) / 10000;
    else if (pick < 0.75) typed = 0;
    else if (pick < 0.8) typed = std::pow(10, uniform(-12, -2)) * (chance(0.5) ? 1 : -1);
    else if (pick < 0.85) typed = -uniform(0, 100) * conversions_;
    else if (pick < 0.9) typed = std::pow(10, uniform(2, 5));
    else typed = uniform(0, 200);
    return percentasfraction(typed);
  }
  std::int32_t conversions() {
    static constexpr std::int32_t usual[] = {1, 2, 4, 12, 12, 12, 52, 365};
    if (chance(0.005)) conversions_ = between(-1, 0);
    else if (chance(0.1)) conversions_ = between(1, 1000);
    else conversions_ = usual[between(0, 7)];
    return conversions_;
  }
  // Mostly short terms, where every row of a schedule is cheap; long ones
  // and the ends of the range now and then.
  std::int32_t periods() {
    if (chance(0.005)) return chance(0.5) ? 0 : 10000;
    if (chance(0.001)) return 9999;
    if (chance(0.002)) return between(1000, 9000);
    if (chance(0.1)) return between(61, 480);
    if (chance(0.05)) return 1;
    return between(1, 60);
  }

 private:
  std::int32_t conversions_ = 12;
};

using exactadvanced::verdict;

struct tally {
  int compared = 0;
  int undecided = 0;
  int domain = 0;
  int norate = 0;
};

// Each value shown alike, or undecided; beyond 10^12 units of the last
// digit, within the relative error given.
void expectshown(const std::string& what, const std::vector<double>& got,
                 const std::vector<real>& exact, const std::vector<int>& decimals,
                 double relative, tally& t) {
  ASSERT_EQ(got.size(), exact.size()) << what;
  for (std::size_t k = 0; k < got.size(); ++k) {
    verdict v = exactadvanced::shownalike(got[k], exact[k], decimals[k], relative);
    if (v == verdict::undecided) {
      ++t.undecided;
      continue;
    }
    ++t.compared;
    ASSERT_EQ(v, verdict::same) << what << "value " << k << ": " << g17(got[k]) << ", exact "
                                << exact[k].text();
  }
}

template <class Run>
auto outcomeof(Run run, int& error) -> decltype(run()) {
  try {
    return run();
  } catch (const console::runerror& e) {
    error = e.number();
    return {};
  }
}

// The exact root costs a search at 256 bits: a tenth of the cases.
TEST(AdvancedDifferential, AnnualPercentageRate) {
  tally t;
  for (int c = 0; c < cases / 10 && !HasFatalFailure(); ++c) {
    inputs in(testsupport::seed(), c);
    double loan = in.money();
    double fees = in.chance(0.05) ? in.money()
                  : in.chance(0.02) ? loan * in.uniform(0.999, 1.001)
                                    : std::round(loan * in.uniform(0, 0.1) * 100) / 100;
    double j = in.percent();
    std::int32_t m = in.conversions();
    std::int32_t n = in.chance(0.02) ? in.between(1000, 100000) : in.periods();
    std::string what = "seed " + std::to_string(testsupport::seed()) + " case " +
                       std::to_string(c) + ": " + describe({loan, fees, j}, {m, n});
    exactadvanced::disclosure model = exactadvanced::annualpercentagerate(loan, fees, j, m, n);
    if (model.undecided) {
      ++t.undecided;
      continue;
    }
    int error = 0;
    advanced::disclosure got =
        outcomeof([&] { return advanced::annualpercentagerate({loan, j, m, n}, fees); }, error);
    if (error != 0 || model.error != 0) {
      ++t.domain;
      ASSERT_EQ(error, model.error) << what;
      continue;
    }
    ASSERT_EQ(got.payment, model.payment) << what;
    ASSERT_EQ(got.financed, model.financed) << what;
    ASSERT_EQ(got.charge, model.charge) << what;
    ASSERT_EQ(got.total, model.total) << what;
    ASSERT_EQ(got.rates.has_value(), model.rated) << what;
    if (!model.rated) {
      ++t.norate;
      continue;
    }
    // The rates in per cent with 4 decimals: 6 decimals of the fraction.
    expectshown(what, {got.rates->nominal, got.rates->effective}, {model.apr, model.effective},
                {6, 6}, 1e-12, t);
  }
  EXPECT_GT(t.compared, 20 * t.undecided);
  EXPECT_GT(t.domain, 0);
  EXPECT_GT(t.norate, 0);
}

TEST(AdvancedDifferential, BalloonLoan) {
  tally t;
  for (int c = 0; c < cases && !HasFatalFailure(); ++c) {
    inputs in(testsupport::seed(), c);
    double loan = in.money();
    double j = in.percent();
    std::int32_t m = in.conversions();
    std::int32_t n = in.periods();
    // A balloon up to the loan and a little beyond; the value now of some
    // next to the loan.
    double b = in.chance(0.02) ? -in.money() : std::round(loan * in.uniform(0, 1.2) * 100) / 100;
    std::string what = "seed " + std::to_string(testsupport::seed()) + " case " +
                       std::to_string(c) + ": " + describe({loan, j, b}, {m, n});
    exactadvanced::balloonloan model = exactadvanced::balloon(loan, j, m, n, b);
    if (model.undecided) {
      ++t.undecided;
      continue;
    }
    int error = 0;
    advanced::balloonloan got = outcomeof([&] { return advanced::balloon({loan, j, m, n}, b); }, error);
    if (error != 0 || model.error != 0) {
      ++t.domain;
      ASSERT_EQ(error, model.error) << what;
      continue;
    }
    ++t.compared;
    ASSERT_EQ(got.payment, model.payment) << what;
    ASSERT_EQ(got.last, model.last) << what;
  }
  EXPECT_GT(t.compared, 20 * t.undecided);
  EXPECT_GT(t.domain, 0);
}

TEST(AdvancedDifferential, GrowingAnnuity) {
  tally t;
  for (int c = 0; c < cases && !HasFatalFailure(); ++c) {
    inputs in(testsupport::seed(), c);
    double r = in.money();
    std::int32_t m = in.conversions();
    double j = in.percent();
    // The growth: any, at the rate per period exactly where j/m is a
    // double, or next to it.
    double g = percentasfraction(in.uniform(-20, 20));
    double i = m > 0 ? j / m : j;
    double pick = in.uniform(0, 1);
    if (pick < 0.1) g = i;
    else if (pick < 0.3) g = i * (1 + std::pow(10.0, in.uniform(-16, -6)) * (in.chance(0.5) ? 1 : -1));
    else if (pick < 0.32) g = -1 + std::pow(10.0, in.uniform(-16, 0)) * (in.chance(0.9) ? 1 : -1);
    std::int32_t n = in.chance(0.05) ? in.between(1000, 2000000) : in.periods();
    std::string what = "seed " + std::to_string(testsupport::seed()) + " case " +
                       std::to_string(c) + ": " + describe({r, g, j}, {m, n});
    exactannuities::outcome model = exactadvanced::growing(r, g, j, m, n);
    testsupport::programresults got = testsupport::resultsof([&] {
      advanced::growingannuity a = advanced::growing(r, g, j, m, n);
      return std::vector<double>{a.presentvalue, a.amount};
    });
    if (got.error != 0 || model.error != 0) {
      ++t.domain;
      ASSERT_EQ(got.error, model.error) << what;
      continue;
    }
    expectshown(what, got.values, model.results, {2, 2}, 1e-15, t);
  }
  EXPECT_GT(t.compared, 20 * t.undecided);
  EXPECT_GT(t.domain, 0);
}

}  // namespace
}  // namespace quantelo
