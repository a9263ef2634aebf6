// The formulas against the exact reference model, bit for bit, on random
// inputs: half of them at magnitudes of 10^14 and more, where a wrong last
// bit shows in the 17 significant digits of a result; results close to a
// tie of the cent; and United States rule series whose payments held equal
// the interest accrued. A failure names the seed and the case; the
// environment variable QUANTELO_DIFF_SEED runs another seed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "formula/formula.h"
#include "testsupport/digits.h"
#include "testsupport/exactmodel.h"
#include "testsupport/draws.h"
#include "testsupport/feed.h"
#include "testsupport/programoutcome.h"
#include "testsupport/casescale.h"
#include "testsupport/seed.h"

namespace quantelo {
namespace {

using exactmodel::exact;
using exactmodel::nearestdouble;
using exactmodel::rational;
using exactmodel::tenpower;
using testsupport::g17;

constexpr int casesperformula = testsupport::scaledcases(100000);

using testsupport::seed;

// Each case has a generator of its own, so that one case can be looked at
// alone: case i of seed s is generator (s, i).
class inputs : public testsupport::draws {
 public:
  using draws::draws;

  // An amount: whole cents or any double, half of them from 10^14 to
  // 10^20, the others from 10^-2 to 10^14; a few negative.
  double amount(bool large) {
    double magnitude = large ? std::pow(10.0, uniform(14, 20)) : std::pow(10.0, uniform(-2, 14));
    double a = magnitude;
    if (chance(0.5)) {
      a = nearestdouble(rational(mpz_class(std::to_string(static_cast<std::int64_t>(
                                     std::fmin(magnitude * 100, 9.2e18))),
                                           10),
                                 100));
    } else {
      // Any double of that binade: random significand bits.
      int e = 0;
      std::frexp(magnitude, &e);
      a = std::ldexp(1.0 + static_cast<double>(between(std::int64_t{0}, (std::int64_t{1} << 52) - 1)) * 0x1p-52,
                     e - 1);
    }
    return chance(0.05) ? -a : a;
  }

  // A rate as rate_of_interest gives it, from a per cent with up to three
  // decimals; now and then any double below 1.
  double rate() {
    if (chance(0.1)) return uniform(-0.5, 1.5);
    double percent = nearestdouble(rational(static_cast<long>(between(-2000, 60000)), 1000));
    return exactmodel::rate_of_interest(percent).value;
  }

  std::int32_t days() {
    if (chance(0.05)) return static_cast<std::int32_t>(between(-400, 0));
    if (chance(0.05)) return static_cast<std::int32_t>(between(3000, 200000));
    return static_cast<std::int32_t>(between(0, 3000));
  }

  std::int32_t year() {
    switch (between(0, 9)) {
      case 0: return static_cast<std::int32_t>(between(1, 1000));
      case 1: case 2: return 366;
      case 3: case 4: case 5: return 365;
      default: return 360;
    }
  }
};

// A value near (k + 1/2) cents, k chosen at the magnitude given.
rational centtie(inputs& in, bool large) {
  double magnitude = large ? std::pow(10.0, in.uniform(14, 16)) : std::pow(10.0, in.uniform(0, 13));
  rational k(mpz_class(std::to_string(static_cast<std::int64_t>(magnitude * 100)), 10));
  return (k + rational(1, 2)) / 100;
}

// Compares one result of the program with the model's, bit for bit, or
// the error that ended it. Gives up after a few failures so that one
// fault does not flood the report.
class comparison {
 public:
  explicit comparison(const char* what) : what_(what) {}
  template <class Args, class Run>
  void check(int i, Args args, const exactmodel::outcome& model, Run run) {
    ++count_;
    exactmodel::outcome got = exactmodel::programoutcome(run);
    if (exactmodel::same(got, model) || ++failures_ > 5) return;
    ADD_FAILURE() << what_ << "(" << args() << "), seed " << seed() << " case " << i << ": got "
                  << exactmodel::shown(got) << ", model " << exactmodel::shown(model);
  }
  int count() const { return count_; }

 private:
  const char* what_;
  int count_ = 0;
  int failures_ = 0;
};

std::string args(std::initializer_list<double> reals, std::initializer_list<std::int32_t> ints) {
  std::string s;
  for (double r : reals) s += (s.empty() ? "" : ", ") + g17(r);
  for (std::int32_t i : ints) s += ", " + std::to_string(i);
  return s;
}

TEST(Differential, SimpleInterestFormulas) {
  formula f;
  comparison interest("interest_amount"), accumulated("accumulated_value"),
      present("present_value");
  for (int i = 0; i < casesperformula; ++i) {
    inputs in(seed(), i);
    bool large = i % 2 == 0;
    double p = in.amount(large);
    double r = in.rate();
    std::int32_t d = in.days();
    std::int32_t y = in.chance(0.001) ? 0 : in.year();
    double fv = p;
    if (i % 4 == 1 && r != 0 && d != 0 && y != 0) {
      // Results close to a tie of the cent: the principal for which the
      // interest, or else the accumulated value, comes out near one.
      rational t = centtie(in, large);
      if (in.chance(0.5)) {
        p = nearestdouble(t * y / (exact(r) * d));
      } else {
        p = nearestdouble(t / (1 + exact(r) * d / y));
      }
      fv = nearestdouble(t * (1 + exact(r) * d / 360));
    }
    if (!std::isfinite(p) || !std::isfinite(fv)) continue;
    interest.check(i, [&] { return args({p, r}, {d, y}); }, exactmodel::interest_amount(p, r, d, y),
                   [&] { return f.interest_amount(p, r, d, y); });
    accumulated.check(i, [&] { return args({p, r}, {d, y}); }, exactmodel::accumulated_value(p, r, d, y),
                      [&] { return f.accumulated_value(p, r, d, y); });
    present.check(i, [&] { return args({fv, r}, {d}); }, exactmodel::present_value(fv, r, d),
                  [&] { return f.present_value(fv, r, d); });
  }
  EXPECT_GE(interest.count(), casesperformula * 99 / 100);
  EXPECT_GE(present.count(), casesperformula * 99 / 100);
}

// The rate typed in per cent, read with inreal and scaled by 0.01; the
// typed numbers have at most 17 significant digits, so each reads as the
// double nearest to it.
TEST(Differential, RateOfInterest) {
  std::string typed;
  std::vector<double> percents;
  for (int i = 0; i < casesperformula; ++i) {
    inputs in(seed(), i);
    std::int64_t digits = in.between(-99999999999999999, 99999999999999999) /
                          static_cast<std::int64_t>(std::pow(10.0, in.between(0, 16)));
    int point = static_cast<int>(in.between(0, 20));
    std::string text = std::to_string(digits) + "&-" + std::to_string(point);
    typed += text + "\n";
    percents.push_back(exactmodel::readdecimal(rational(mpz_class(std::to_string(digits), 10)) *
                                               tenpower(-point)));
  }
  testsupport::feedstdin(typed);
  testsupport::capture prompts(1);
  formula f;
  comparison rate("rate_of_interest");
  for (int i = 0; i < casesperformula; ++i) {
    double pc = percents[static_cast<std::size_t>(i)];
    rate.check(i, [&] { return g17(pc); }, exactmodel::rate_of_interest(pc), [&] { return f.rate_of_interest(); });
  }
}

// Work arrays loaded with one series.
struct series {
  integerarray days;
  realarray amounts;
  std::vector<std::int32_t> d;
  std::vector<double> a;
  std::int32_t load() {
    for (std::size_t k = 0; k < d.size(); ++k) {
      days(static_cast<std::int32_t>(k + 1)) = d[k];
      amounts(static_cast<std::int32_t>(k + 1)) = a[k];
    }
    return static_cast<std::int32_t>(d.size());
  }
  std::string describe(double first, double rate) const {
    std::string s = g17(first) + ", " + g17(rate) + ", days";
    for (std::int32_t x : d) s += " " + std::to_string(x);
    s += ", amounts";
    for (double x : a) s += " " + g17(x);
    return s;
  }
};

TEST(Differential, SumOfAccumulated) {
  formula f;
  series s;
  comparison sum("sum_of_accumulated");
  for (int i = 0; i < casesperformula; ++i) {
    inputs in(seed(), i);
    bool large = i % 2 == 0;
    double r = in.rate();
    s.d.clear();
    s.a.clear();
    auto n = in.between(0, 6);
    for (std::int64_t k = 0; k < n; ++k) {
      s.d.push_back(in.days());
      s.a.push_back(in.amount(large));
    }
    if (i % 4 == 1 && n > 0) {
      // The last amount chosen so that the sum comes out near a tie of the
      // cent.
      std::vector<std::int32_t> d0(s.d.begin(), s.d.end() - 1);
      std::vector<double> a0(s.a.begin(), s.a.end() - 1);
      rational before = exact(exactmodel::sum_of_accumulated(r, d0, a0).value);
      rational grows = 1 + exact(r) * s.d.back() / 360;
      if (sgn(grows) != 0) s.a.back() = nearestdouble((centtie(in, large) - before) / grows);
    }
    std::int32_t count = s.load();
    sum.check(i, [&] { return s.describe(0, r); }, exactmodel::sum_of_accumulated(r, s.d, s.a),
              [&] { return f.sum_of_accumulated(r, count, s.days, s.amounts); });
  }
}

TEST(Differential, UsaRule) {
  formula f;
  series s;
  comparison usa("usa_rule");
  int ties = 0;
  for (int i = 0; i < casesperformula; ++i) {
    inputs in(seed(), i);
    bool large = i % 2 == 0;
    double debt = std::fabs(in.amount(large));
    double r = in.rate();
    exactmodel::usarule rule(debt, r);
    s.d.clear();
    s.a.clear();
    auto n = in.between(0, 6);
    for (std::int64_t k = 0; k < n && rule.error() == 0; ++k) {
      std::int32_t d = in.days();
      double accrued = rule.accruedafter(d);
      double amount = 0;
      switch (in.between(0, 5)) {
        case 0:  // the due date
          amount = 0;
          break;
        case 1:  // held: short of the interest
          amount = std::fabs(accrued) * in.uniform(0, 1);
          break;
        case 2:
        case 3:  // exactly the interest accrued, with what is held
          if (std::optional<double> tie = rule.tie(d)) {
            amount = *tie;
            ++ties;
          }
          break;
        default:  // covers the interest and pays off part of the balance
          amount = std::fabs(accrued) + std::fabs(in.amount(large)) * in.uniform(0, 0.5);
          break;
      }
      if (!std::isfinite(amount)) break;
      s.d.push_back(d);
      s.a.push_back(amount);
      rule.pay(amount, d);
    }
    std::int32_t count = s.load();
    // The model of the same series, carried along pair by pair.
    usa.check(i, [&] { return s.describe(debt, r); }, rule.due(),
              [&] { return f.usa_rule(debt, count, r, s.days, s.amounts); });
  }
  // The ties of interest and payments held are a good share of the pairs.
  EXPECT_GT(ties, casesperformula / 2);
}

}  // namespace
}  // namespace quantelo
