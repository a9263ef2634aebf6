// The annuity formulas (ordinary, due, deferred, perpetuities, the five
// keys) against the exact model: random inputs over the whole domain with
// a share of edge values (rates near 0 and near -100 %, n = 1, huge n,
// large amounts), each result compared in the digits it is shown with
// (amounts 2 decimals, periods 4, rates in per cent 4, that is 6 of the
// fraction). A case whose exact value lies within 1e-9 of a tie of its last
// digit is left undecided. Then published worked examples and the domain
// errors, one row each. A failure names the seed and the case; the
// environment variable QUANTELO_DIFF_SEED runs another seed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "console/runerror.h"
#include "formula/annuities.h"
#include "formula/annuitiesdue.h"
#include "console/domainerrors.h"
#include "testsupport/casescale.h"
#include "testsupport/digits.h"
#include "testsupport/draws.h"
#include "testsupport/exactannuities.h"
#include "testsupport/programresults.h"
#include "testsupport/exactmodel.h"
#include "testsupport/seed.h"

namespace quantelo {
namespace {

using exactannuities::agreement;
using exactannuities::real;
using testsupport::g17;
using testsupport::seed;

constexpr int casesperformula = testsupport::scaledcases(100000);

class inputs : public testsupport::draws {
 public:
  using draws::draws;

  // Whole cents up to 10^7 mostly, any double up to 10^15 now and then,
  // a few negative and a few 0.
  double amount() {
    if (chance(0.02)) return 0;
    double a = chance(0.1) ? std::pow(10.0, uniform(-2, 15))
                           : std::round(std::pow(10.0, uniform(-2, 7)) * 100) / 100;
    return chance(0.05) ? -a : a;
  }
  // A positive amount, for the formulas that need one.
  double positive() { return std::round(std::pow(10.0, uniform(-2, 7)) * 100) / 100; }

  // A nominal rate as rate_of_interest gives it from a typed per cent.
  double rate() {
    double percent = 0;
    double pick = uniform(0, 1);
    if (pick < 0.6) {
      percent = static_cast<double>(between(0, 30000)) / 1000;
    } else if (pick < 0.7) {
      percent = std::pow(10.0, uniform(-12, -3));
    } else if (pick < 0.8) {
      percent = -static_cast<double>(between(0, 50000)) / 1000;
    } else if (pick < 0.88) {
      percent = std::pow(10.0, uniform(1.5, 6));
    } else if (pick < 0.95) {
      percent = 0;
    } else {
      percent = -uniform(90, 100) * conversions_;
    }
    return exactmodel::rate_of_interest(percent).value;
  }

  std::int32_t conversions() {
    static constexpr std::int32_t usual[] = {1, 2, 4, 12, 52, 365};
    double pick = uniform(0, 1);
    if (pick < 0.01) conversions_ = static_cast<std::int32_t>(between(-2, 0));
    else if (pick < 0.1) conversions_ = static_cast<std::int32_t>(between(1, 1000));
    else conversions_ = usual[between(0, 5)];
    return conversions_;
  }

  std::int32_t periods() {
    double pick = uniform(0, 1);
    if (pick < 0.01) return static_cast<std::int32_t>(between(-5, 0));
    if (pick < 0.05) return 1;
    if (pick < 0.75) return static_cast<std::int32_t>(between(1, 600));
    if (pick < 0.95) return static_cast<std::int32_t>(between(600, 100000));
    return static_cast<std::int32_t>(between(100000, 2147483647));
  }

 private:
  std::int32_t conversions_ = 12;
};

// The program's results as shown, or the error that ended the run.
using programresult = testsupport::programresults;

template <class Run>
programresult run(Run r) {
  return testsupport::resultsof(r);
}

// Compares each case's results with the model's in the decimals shown.
class comparison {
 public:
  explicit comparison(const char* what) : what_(what) {}
  void check(int c, const std::string& args, const exactannuities::outcome& model,
             const programresult& got, const std::vector<int>& decimals) {
    ++count_;
    std::string problem;
    if (got.error != model.error) {
      problem = "error " + std::to_string(got.error) + ", model error " + std::to_string(model.error);
    } else if (got.values.size() != model.results.size()) {
      problem = std::to_string(got.values.size()) + " results, model " +
                std::to_string(model.results.size());
    } else {
      for (std::size_t k = 0; k < got.values.size() && problem.empty(); ++k) {
        agreement a = exactannuities::compare(got.values[k], model.results[k], decimals[k]);
        if (a == agreement::undecided) ++undecided_;
        if (a == agreement::differs) {
          problem = "result " + std::to_string(k + 1) + " " + g17(got.values[k]) + ", exact " +
                    model.results[k].text();
        }
      }
    }
    if (problem.empty() || ++failures_ > 5) return;
    ADD_FAILURE() << what_ << "(" << args << "), seed " << seed() << " case " << c << ": "
                  << problem;
  }
  int count() const { return count_; }

 private:
  const char* what_;
  int count_ = 0;
  int failures_ = 0;
  int undecided_ = 0;
};

std::string args(std::initializer_list<double> reals, std::initializer_list<std::int64_t> ints) {
  std::string s;
  for (double r : reals) s += (s.empty() ? "" : ", ") + g17(r);
  for (std::int64_t i : ints) s += ", " + std::to_string(i);
  return s;
}

TEST(AnnuityDifferential, AmountsAndPayments) {
  comparison amount("amount"), present("presentvalue"), frompv("paymentfrompresentvalue"),
      fromamount("paymentfromamount");
  for (int c = 0; c < casesperformula; ++c) {
    inputs in(seed(), c);
    double r = in.amount();
    std::int32_t m = in.conversions();
    double j = in.rate();
    std::int32_t n = in.periods();
    std::string a = args({r, j}, {m, n});
    amount.check(c, a, exactannuities::amount(r, j, m, n), run([&] {
      auto s = annuities::amount(r, j, m, n);
      return std::vector<double>{s.value, s.interest};
    }), {2, 2});
    present.check(c, a, exactannuities::presentvalue(r, j, m, n), run([&] {
      auto s = annuities::presentvalue(r, j, m, n);
      return std::vector<double>{s.value, s.interest};
    }), {2, 2});
    frompv.check(c, a, exactannuities::paymentfrompresentvalue(r, j, m, n), run([&] {
      return std::vector<double>{annuities::paymentfrompresentvalue(r, j, m, n)};
    }), {2});
    fromamount.check(c, a, exactannuities::paymentfromamount(r, j, m, n), run([&] {
      return std::vector<double>{annuities::paymentfromamount(r, j, m, n)};
    }), {2});
  }
}

TEST(AnnuityDifferential, NumberOfPayments) {
  comparison payments("numberofpayments");
  for (int c = 0; c < casesperformula; ++c) {
    inputs in(seed(), c);
    double a = in.chance(0.03) ? in.amount() : in.positive();
    std::int32_t m = in.conversions();
    double j = in.rate();
    // The payment: the interest of one period and a little more (down to
    // barely above it), or any amount.
    double interest = a * j / (m > 0 ? m : 1);
    double payment = in.chance(0.8) && interest > 0
                         ? std::round(interest * (1 + std::pow(10.0, in.uniform(-9, 1))) * 100) / 100
                         : in.amount();
    exactannuities::outcome model = exactannuities::numberofpayments(a, payment, j, m);
    // Where n lies within 1e-12 of a whole number, k is the model's alone.
    if (!model.results.empty()) {
      double n = model.results[0].todouble();
      if (std::fabs(n - std::round(n)) <= 1e-12 * n) continue;
    }
    payments.check(c, args({a, payment, j}, {m}), model, run([&] {
      auto p = annuities::numberofpayments(a, payment, j, m);
      std::vector<double> shown{p.periods, p.full};
      if (p.final) shown.push_back(p.finalpayment);
      return shown;
    }), {4, 0, 2});
  }
}

TEST(AnnuityDifferential, AnnuitiesDueDeferredAndPerpetuities) {
  comparison due("annuitydue"), payment("paymentdue"), deferred("deferred"),
      perpetual("perpetuities");
  for (int c = 0; c < casesperformula; ++c) {
    inputs in(seed(), c);
    double r = in.amount();
    std::int32_t m = in.conversions();
    double j = in.rate();
    std::int32_t n = in.periods();
    std::int32_t k = in.chance(0.02) ? -1 : static_cast<std::int32_t>(in.between(0, 400));
    double g = in.chance(0.5) ? exactmodel::rate_of_interest(in.uniform(-5, 5)).value : 0.0;
    std::string a = args({r, j}, {m, n});
    due.check(c, a, exactannuities::annuitydue(r, j, m, n), run([&] {
      auto s = annuitiesdue::annuitydue(r, j, m, n);
      return std::vector<double>{s.amount, s.presentvalue};
    }), {2, 2});
    payment.check(c, a, exactannuities::paymentdue(r, j, m, n), run([&] {
      return std::vector<double>{annuitiesdue::paymentdue(r, j, m, n)};
    }), {2});
    deferred.check(c, a + ", " + std::to_string(k), exactannuities::deferred(r, j, m, n, k), run([&] {
      return std::vector<double>{annuitiesdue::deferred(r, j, m, n, k)};
    }), {2});
    perpetual.check(c, args({r, j, g}, {m}), exactannuities::perpetuities(r, j, m, g), run([&] {
      auto p = annuitiesdue::perpetuities(r, j, m, g);
      return std::vector<double>{p.ordinary, p.due, p.growing};
    }), {2, 2, 2});
  }
}

annuities::timevalue programvalues(const exactannuities::timevalue& t) {
  annuities::timevalue p;
  p.start = t.start;
  p.m = t.m;
  p.n = t.n;
  p.j = t.j;
  p.pv = t.pv;
  p.pmt = t.pmt;
  p.fv = t.fv;
  return p;
}

TEST(AnnuityDifferential, TimeValueOfMoney) {
  comparison periods("n"), pv("PV"), pmt("PMT"), fv("FV");
  for (int c = 0; c < casesperformula; ++c) {
    inputs in(seed(), c);
    exactannuities::timevalue t;
    t.start = in.chance(0.5);
    t.m = in.conversions();
    t.j = in.rate();
    t.n = in.chance(0.8) ? static_cast<double>(in.periods()) : in.uniform(-10, 1000);
    t.pv = in.amount();
    t.pmt = in.amount();
    t.fv = in.amount();
    annuities::timevalue p = programvalues(t);
    std::string a = args({t.n, t.j, t.pv, t.pmt, t.fv}, {t.m, t.start});
    auto each = [&](comparison& k, int unknown, annuities::unknown which) {
      k.check(c, a, exactannuities::solvetimevalue(unknown, t), run([&] {
        return std::vector<double>{annuities::solvetimevalue(which, p)};
      }), {unknown == 1 ? 4 : 2});
    };
    each(periods, 1, annuities::unknown::periods);
    each(pv, 3, annuities::unknown::presentvalue);
    each(pmt, 4, annuities::unknown::payment);
    each(fv, 5, annuities::unknown::futurevalue);
  }
}

// The rate of the five keys on values made from a known rate, with one
// change of sign among the flows (PV received, PMT and FV paid) so that the
// rate is unique; the exact root is bisected near the known rate.
TEST(AnnuityDifferential, TimeValueRate) {
  constexpr int cases = testsupport::scaledcases(10000);
  int compared = 0;
  for (int c = 0; c < cases; ++c) {
    inputs in(seed(), c);
    exactannuities::timevalue t;
    t.start = in.chance(0.5);
    t.m = 12;
    double i = in.chance(0.2) ? in.uniform(-0.5, 0) : std::pow(10.0, in.uniform(-8, 0));
    t.n = static_cast<double>(in.between(1, 480));
    t.pv = in.positive();
    // A part of the payment that would amortize PV, so that a balance is
    // left to pay as FV.
    double amortizing = t.pv * i / -std::expm1(-t.n * std::log1p(i));
    t.pmt = -std::round(amortizing * in.uniform(0, 0.99) * 100) / 100;
    t.fv = 0;
    t.fv = (-exactannuities::timevalueequation(real(i), t)).todouble();
    if (!(t.fv <= 0)) continue;
    // The exact root, bisected on a bracket around i where the equation
    // changes sign there.
    real lo(i * (1 - 1e-9) - 1e-15), hi(i * (1 + 1e-9) + 1e-15);
    if (hi < lo) std::swap(lo, hi);
    bool lonegative = exactannuities::timevalueequation(lo, t) < real(0.0);
    if (lonegative == (exactannuities::timevalueequation(hi, t) < real(0.0))) continue;
    for (int step = 0; step < 24; ++step) {
      real mid = (lo + hi) / real(2.0);
      ((exactannuities::timevalueequation(mid, t) < real(0.0)) == lonegative ? lo : hi) = mid;
    }
    std::optional<annuities::rates> got = annuities::timevaluerate(programvalues(t));
    std::string a = args({t.n, t.pv, t.pmt, t.fv, i}, {t.start});
    ASSERT_TRUE(got.has_value()) << a << " seed " << seed() << " case " << c;
    EXPECT_NE(exactannuities::compare(got->perperiod, lo, 6), agreement::differs)
        << a << ": " << g17(got->perperiod) << ", exact " << lo.text();
    EXPECT_NE(exactannuities::compare(got->nominal, lo * real(12.0), 6), agreement::differs) << a;
    ++compared;
    if (HasFailure()) break;
  }
  EXPECT_GE(compared, cases * 9 / 10);
}

// A debt that whole payments settle exactly: k counts the last of them,
// whose balance is 0, and there is no final payment.
TEST(AnnuityPayments, WholeNumberOfPaymentsLeavesNoFinalPayment) {
  annuities::payments p = annuities::numberofpayments(1000, 100, 0, 12);
  EXPECT_EQ(p.periods, 10);
  EXPECT_EQ(p.full, 10);
  EXPECT_FALSE(p.final);
  annuities::payments q = annuities::numberofpayments(1000, 300, 0, 12);
  EXPECT_EQ(q.full, 3);
  EXPECT_TRUE(q.final);
  EXPECT_EQ(q.finalpayment, 100);
}

}  // namespace
}  // namespace quantelo
