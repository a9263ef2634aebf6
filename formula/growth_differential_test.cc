// The compound interest and continuous compounding formulas against the
// exact model (testsupport/exactgrowth): random inputs over each formula's
// whole domain, with a share of edge values (rates near 0 and near -100
// per cent, one period, terms of centuries and of moments, amounts near the
// fields' limits), and inputs outside the domain. Each value must show the
// exact value's digits (2 decimals for amounts, per cent with 4 for rates,
// 4 for periods and years), and each domain or arithmetic error must be
// the model's. A case whose exact value lies within 10^-9 of a half unit is
// left undecided. A failure names the seed and the case; QUANTELO_DIFF_SEED
// runs another, QUANTELO_DIFF_CASES another number of cases.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "console/runerror.h"
#include "formula/compound.h"
#include "formula/continuous.h"
#include "formula/percent.h"
#include "testsupport/casescale.h"
#include "testsupport/exactgrowth.h"
#include "testsupport/growthoutcome.h"
#include "testsupport/seed.h"

namespace quantelo {
namespace {

using exactmodel::exactresults;
using exactmodel::programresults;
using exactmodel::programresultsof;
using exactmodel::shownas;

// 10^5 cases a calculation, fewer where the build runs them slower
// (testsupport/casescale.h).
int casecount() {
  const char* s = std::getenv("QUANTELO_DIFF_CASES");
  if (s != nullptr) return std::atoi(s);
  return testsupport::scaledcases(100000);
}

constexpr shownas amount = exactmodel::shownamount, rate = exactmodel::shownrate,
                 periods = exactmodel::shownperiods;

// Random inputs as a user types them, with their edges.
class inputs {
 public:
  explicit inputs(std::uint64_t seed) : g_(seed) {}
  double uniform(double low, double high) {
    return low + (high - low) * static_cast<double>(g_() >> 11) * 0x1p-53;
  }
  bool chance(int percent) { return static_cast<int>(g_() % 100) < percent; }
  // An amount with 2 decimals from 0.01 to about 10^15, now and then near
  // 10^30 or below a cent; a few negative or zero.
  double money() {
    if (chance(3)) return chance(50) ? 0 : -std::round(std::pow(10, uniform(-2, 8)) * 100) / 100;
    if (chance(5)) return std::pow(10, uniform(-6, 30));
    return std::round(std::pow(10, uniform(-2, 15)) * 100) / 100;
  }
  // A rate typed in per cent, as the program holds it: mostly 0 to 40 with
  // up to 4 decimals, with rates near 0, large ones and negative ones.
  double percent() {
    double typed = 0;
    int kind = static_cast<int>(g_() % 10);
    if (kind < 5) typed = std::round(uniform(0, 40) * 10000) / 10000;
    else if (kind == 5) typed = std::pow(10, uniform(-12, -1)) * (chance(50) ? 1 : -1);
    else if (kind == 6) typed = std::pow(10, uniform(2, 6));
    else if (kind == 7) typed = -uniform(0, 100);
    else if (kind == 8) typed = 0;
    else typed = uniform(-40, 400);
    return percentasfraction(typed);
  }
  // A rate for m conversions near -100 per cent a period: j/m = -1 + tiny.
  double nearminus100(std::int32_t m) {
    double typed = -100.0 * m * (1 - std::pow(10, uniform(-15, -1)));
    return percentasfraction(typed);
  }
  std::int32_t conversions() {
    static constexpr std::int32_t usual[] = {1, 2, 4, 12, 52, 360, 365};
    if (chance(2)) return static_cast<std::int32_t>(g_() % 3) - 1;  // 1, 0 or -1
    if (chance(10)) return 1 + static_cast<std::int32_t>(g_() % 100000);
    if (chance(1)) return 2147483647;
    return usual[g_() % 7];
  }
  // Years, any real: mostly up to 50 with fractions, some of centuries,
  // moments, negative terms, and 0.
  double years() {
    int kind = static_cast<int>(g_() % 20);
    if (kind == 0) return 0;
    if (kind == 1) return std::pow(10, uniform(-9, -1));
    if (kind == 2) return uniform(100, 3000);
    if (kind == 3) return -uniform(0, 50);
    if (kind == 4) return 1;
    return std::round(uniform(0, 50) * 1000) / 1000;
  }

 private:
  std::mt19937_64 g_;
};

// Runs the cases that draw() makes: each gives a description, the
// program's outcome and the model's. Reports the first few differences.
void differential(const char* name, const std::vector<shownas>& how,
                  const std::function<void(inputs&, std::string&, programresults&, exactresults&)>& draw) {
  inputs in(testsupport::seed());
  int failures = 0, undecided = 0, errors = 0;
  const int cases = casecount();
  for (int i = 0; i < cases && failures < 5; ++i) {
    std::string what;
    programresults ours;
    exactresults model;
    draw(in, what, ours, model);
    if (model.error != 0) ++errors;
    std::string why = exactmodel::difference(ours, model, how, &undecided);
    if (!why.empty()) {
      ++failures;
      ADD_FAILURE() << name << what << ", seed " << testsupport::seed() << " case " << i << ": "
                    << why;
    }
  }
  testing::Test::RecordProperty(std::string(name) + " undecided", undecided);
  testing::Test::RecordProperty(std::string(name) + " errors", errors);
}

std::string args(std::initializer_list<double> values) {
  std::ostringstream s;
  s.precision(17);
  s << "(";
  const char* sep = "";
  for (double v : values) {
    s << sep << v;
    sep = ", ";
  }
  s << ")";
  return s.str();
}

template <std::size_t n>
std::vector<double> listed(const std::array<double, n>& a) {
  return {a.begin(), a.end()};
}

TEST(GrowthDifferential, CompoundAmount) {
  differential("amount", {amount, amount}, [](inputs& in, std::string& what, programresults& o, exactresults& m) {
    std::int32_t c = in.conversions();
    double p = in.money(), j = in.chance(10) ? in.nearminus100(c) : in.percent(), t = in.years();
    what = args({p, j, double(c), t});
    o = programresultsof([&] {
      compound::compoundamount r = compound::amount(p, j, c, t);
      return std::vector<double>{r.amount, r.interest};
    });
    m = exactmodel::compoundamount(p, j, c, t);
  });
}

TEST(GrowthDifferential, CompoundPresentValue) {
  differential("present value", {amount, amount}, [](inputs& in, std::string& what, programresults& o, exactresults& m) {
    std::int32_t c = in.conversions();
    double s = in.money(), j = in.chance(10) ? in.nearminus100(c) : in.percent(), t = in.years();
    what = args({s, j, double(c), t});
    o = programresultsof([&] {
      compound::presentvalue r = compound::present(s, j, c, t);
      return std::vector<double>{r.value, r.discount};
    });
    m = exactmodel::compoundpresent(s, j, c, t);
  });
}

TEST(GrowthDifferential, CompoundEquivalentRates) {
  differential("equivalent rates", {rate, rate}, [](inputs& in, std::string& what, programresults& o, exactresults& m) {
    std::int32_t c = in.conversions(), c2 = in.conversions();
    double j = in.chance(10) ? in.nearminus100(c) : in.percent();
    what = args({j, double(c), double(c2)});
    o = programresultsof([&] {
      compound::equivalentrates r = compound::equivalent(j, c, c2);
      return std::vector<double>{r.effective, r.nominal};
    });
    m = exactmodel::compoundequivalent(j, c, c2);
  });
}

TEST(GrowthDifferential, CompoundTime) {
  differential("time", {periods, periods}, [](inputs& in, std::string& what, programresults& o, exactresults& m) {
    std::int32_t c = in.conversions();
    double p = in.money();
    // S near P now and then, where ln(S/P) cancels.
    double s = in.chance(20) ? std::round(p * (1 + in.uniform(-1e-6, 1e-6)) * 100) / 100 : in.money();
    double j = in.chance(10) ? in.nearminus100(c) : in.percent();
    what = args({p, s, j, double(c)});
    o = programresultsof([&] {
      compound::term r = compound::time(p, s, j, c);
      return std::vector<double>{r.periods, r.years};
    });
    m = exactmodel::compoundtime(p, s, j, c);
  });
}

TEST(GrowthDifferential, CompoundRate) {
  differential("rate", {rate, rate, rate}, [](inputs& in, std::string& what, programresults& o, exactresults& m) {
    std::int32_t c = in.conversions();
    double p = in.money();
    double s = in.chance(20) ? std::round(p * (1 + in.uniform(-1e-3, 1e-3)) * 100) / 100 : in.money();
    double t = in.years();
    what = args({p, s, double(c), t});
    o = programresultsof([&] {
      compound::growthrate r = compound::rate(p, s, c, t);
      return std::vector<double>{r.perperiod, r.nominal, r.effective};
    });
    m = exactmodel::compoundrate(p, s, c, t);
  });
}

TEST(GrowthDifferential, ForceOfInterest) {
  std::vector<shownas> how = {rate};
  differential("force of interest", how, [](inputs& in, std::string& what, programresults& o, exactresults& m) {
    std::int32_t c = in.conversions();
    double j = in.chance(10) ? in.nearminus100(c) : in.percent();
    what = args({j, double(c)});
    o = programresultsof([&] {
      continuous::forceofinterest r = continuous::force(j, c);
      std::vector<double> v = {r.effective, r.force};
      v.insert(v.end(), r.nominal.begin(), r.nominal.end());
      return v;
    });
    m = exactmodel::continuousforce(j, c);
  });
}

TEST(GrowthDifferential, ContinuousCompounding) {
  differential("continuous compounding", {amount, amount, amount},
               [](inputs& in, std::string& what, programresults& o, exactresults& m) {
                 double p = in.money(), delta = in.percent(), t = in.years();
                 what = args({p, delta, t});
                 o = programresultsof([&] {
                   continuous::compounding r = continuous::compounded(p, delta, t);
                   return std::vector<double>{r.amount, r.interest, r.presentvalue};
                 });
                 m = exactmodel::continuouscompounding(p, delta, t);
               });
}

TEST(GrowthDifferential, ContinuousAnnuity) {
  differential("continuous annuity", {amount, amount},
               [](inputs& in, std::string& what, programresults& o, exactresults& m) {
                 double r = in.money(), delta = in.percent(), t = in.years();
                 what = args({r, delta, t});
                 o = programresultsof([&] {
                   continuous::annuity a = continuous::continuousannuity(r, delta, t);
                   return std::vector<double>{a.presentvalue, a.amount};
                 });
                 m = exactmodel::continuousannuity(r, delta, t);
               });
}

TEST(GrowthDifferential, DiscreteAgainstContinuous) {
  std::vector<shownas> how = {amount};
  differential("discrete against continuous", how,
               [](inputs& in, std::string& what, programresults& o, exactresults& m) {
                 double p = in.money(), j = in.chance(10) ? in.nearminus100(1) : in.percent();
                 double t = in.years();
                 what = args({p, j, t});
                 o = programresultsof([&] {
                   continuous::comparison r = continuous::compare(p, j, t);
                   std::vector<double> v = listed(r.discrete);
                   v.push_back(r.continuous);
                   return v;
                 });
                 m = exactmodel::continuouscompare(p, j, t);
               });
}

}  // namespace
}  // namespace quantelo
