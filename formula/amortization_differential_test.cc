// The amortization and sinking fund schedules against the exact model
// (testsupport/exactschedules): random loans and funds over the whole
// domain, with a share of edge values (rates near 0 and near -100 per
// cent, one period, 9,999 periods, tiny debts whose payment rounds to a
// cent or to nothing, amounts near 10^15), and values outside it. Every
// row of every schedule must be the model's to the cent, and so must the
// summaries of the menu; an error must be the model's. A case whose exact
// payment lies within 10^-9 of a half cent is left undecided.
// QUANTELO_DIFF_SEED runs another seed, QUANTELO_DIFF_CASES another number
// of cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "console/cents.h"
#include "console/domainerrors.h"
#include "console/runerror.h"
#include "formula/amortization.h"
#include "formula/annuities.h"
#include "formula/percent.h"
#include "testsupport/casescale.h"
#include "testsupport/exactschedules.h"
#include "testsupport/seed.h"

namespace quantelo {
namespace {

namespace cents = console::cents;

int casecount() {
  const char* s = std::getenv("QUANTELO_DIFF_CASES");
  return s != nullptr ? std::atoi(s) : testsupport::scaledcases(100000);
}

class inputs {
 public:
  explicit inputs(std::uint64_t seed) : g_(seed) {}
  double uniform(double low, double high) {
    return low + (high - low) * static_cast<double>(g_() >> 11) * 0x1p-53;
  }
  bool chance(int permille) { return static_cast<int>(g_() % 1000) < permille; }
  // Money with two decimals, 0.01 to 10^13, with tiny sums, sums near
  // 10^15, sums with digits below the cent, and a few at or below zero.
  double money() {
    if (chance(20)) return chance(500) ? 0 : -std::round(uniform(0, 1000) * 100) / 100;
    if (chance(30)) return std::round(uniform(0.01, 1) * 100) / 100;
    if (chance(30)) return std::round(std::pow(10, uniform(13, 15.1)) * 100) / 100;
    if (chance(30)) return std::pow(10, uniform(-3, 6));
    return std::round(std::pow(10, uniform(0, 7)) * 100) / 100;
  }
  double percent() {
    double typed = 0;
    int kind = static_cast<int>(g_() % 20);
    if (kind < 10) typed = std::round(uniform(0, 30) * 100) / 100;
    else if (kind < 12) typed = std::round(uniform(0, 30) * 10000) / 10000;
    else if (kind == 12) typed = 0;
    else if (kind == 13) typed = std::pow(10, uniform(-12, -2)) * (chance(500) ? 1 : -1);
    else if (kind == 14) typed = -uniform(0, 100);
    else if (kind == 15) typed = std::pow(10, uniform(2, 5));
    else typed = uniform(0, 200);
    return percentasfraction(typed);
  }
  std::int32_t payments() {
    static constexpr std::int32_t usual[] = {1, 2, 4, 12, 12, 12, 52, 365};
    if (chance(5)) return static_cast<std::int32_t>(g_() % 3) - 1;
    if (chance(100)) return 1 + static_cast<std::int32_t>(g_() % 1000);
    return usual[g_() % 8];
  }
  std::int32_t periods() {
    if (chance(5)) return chance(500) ? 0 : 10000;
    if (chance(1)) return 9999;
    if (chance(2)) return 1000 + static_cast<std::int32_t>(g_() % 9000);
    if (chance(30)) return 61 + static_cast<std::int32_t>(g_() % 420);
    if (chance(100)) return 1;
    return 1 + static_cast<std::int32_t>(g_() % 60);
  }
  std::int32_t upto(std::int32_t n) { return 1 + static_cast<std::int32_t>(g_() % static_cast<std::uint64_t>(n)); }

 private:
  std::mt19937_64 g_;
};

std::string describe(const amortization::term& t) {
  std::ostringstream s;
  s.precision(17);
  s << "amount " << t.amount << ", j " << t.j << ", m " << t.m << ", n " << t.n;
  return s.str();
}

// The questions' checks in their order, as the menu makes them.
void checkterm(const amortization::term& t) {
  amortization::checksize(t.amount);
  annuities::checkperiodsayear(t.m);
  annuities::checkrate(t.j, t.m);
  amortization::checkperiods(t.n);
}

// The program's schedule: its level payment, rows and totals, or the
// error that ends the run.
struct programschedule {
  int error = 0;
  std::int64_t level = 0;
  std::vector<exactschedules::row> rows;
  std::array<std::int64_t, 3> totals{};
};

template <class Rows>
programschedule run(const amortization::term& t, bool withtotals, std::int32_t upto = 0) {
  programschedule p;
  try {
    checkterm(t);
    Rows rows(t);
    if constexpr (requires { rows.payment(); }) p.level = rows.payment();
    else p.level = rows.deposit();
    schedule::row r{};
    while ((upto == 0 || static_cast<std::int32_t>(p.rows.size()) < upto) && rows.next(r)) {
      p.rows.push_back({r.period, r.cents});
      if (withtotals)
        for (std::size_t k = 0; k < 3; ++k) p.totals[k] = cents::sum(p.totals[k], r.cents[k]);
    }
  } catch (const console::runerror& e) {
    p.error = e.number();
  }
  return p;
}

// Whether the program's schedule is the model's; the first difference.
std::string differences(const programschedule& p, const exactschedules::schedule& m, bool totals) {
  int modelerror = m.error != 0 ? m.error : totals && m.totalsbeyond ? console::err::scheduleamount : 0;
  if (p.error != modelerror)
    return "error " + std::to_string(p.error) + ", the model's " + std::to_string(modelerror);
  if (modelerror != 0) return "";
  if (p.level != m.level) return "level " + std::to_string(p.level) + " != " + std::to_string(m.level);
  if (p.rows.size() != m.rows.size())
    return "rows " + std::to_string(p.rows.size()) + " != " + std::to_string(m.rows.size());
  for (std::size_t k = 0; k < p.rows.size(); ++k)
    if (p.rows[k].period != m.rows[k].period || p.rows[k].cents != m.rows[k].cents)
      return "row " + std::to_string(k + 1);
  if (totals && p.totals != m.totals) return "totals";
  return "";
}

struct tally {
  int cases = 0;
  int undecided = 0;
  int errors = 0;
  int longest = 0;
};

template <class Rows, class Model>
void differential(const char* what, Model model) {
  inputs in(testsupport::seed());
  tally t;
  int failures = 0;
  for (int c = 0; c < casecount() && failures < 5; ++c) {
    amortization::term term{in.money(), in.percent(), in.payments(), in.periods()};
    exactschedules::schedule m = model(term, nullptr);
    programschedule p = run<Rows>(term, true);
    std::string difference;
    if (m.undecided) {
      // The payment's cent is open: it must lie next to the exact value,
      // and the rows must follow from it by the rules.
      ++t.undecided;
      bool paymentmade = p.level != 0 || p.error == 0;
      if (!paymentmade) continue;
      double tolerance = std::max(1.0, 1e-9 * std::fabs(m.exactcents));
      if (std::fabs(static_cast<double>(p.level) - m.exactcents) > tolerance)
        difference = "level " + std::to_string(p.level) + " far from " + std::to_string(m.exactcents);
      m = model(term, &p.level);
    }
    if (difference.empty()) difference = differences(p, m, true);
    if (!difference.empty()) {
      ++failures;
      ADD_FAILURE() << what << ", seed " << testsupport::seed() << ", case " << c << ": "
                    << describe(term) << ": " << difference;
    }
    ++t.cases;
    if (m.error != 0 || m.totalsbeyond) ++t.errors;
    t.longest = std::max(t.longest, static_cast<int>(m.rows.size()));
  }
  // The draw must reach every kind of case: errors and long schedules.
  // The undecided ones are the payments beyond some millions, and those of
  // a rate of 0 that fall on a half cent exactly (1.01 in 2 periods).
  EXPECT_GT(t.errors, t.cases / 100);
  EXPECT_EQ(t.longest, 9999);
  EXPECT_LT(t.undecided, t.cases / 5);
}

TEST(amortizationdifferential, everyrowofeveryschedule) {
  differential<amortization::amortizationrows>(
      "amortization", [](const amortization::term& t, const std::int64_t* given) {
        return exactschedules::amortization(t.amount, t.j, t.m, t.n, 0, given);
      });
}

TEST(amortizationdifferential, everyrowofeverysinkingfund) {
  differential<amortization::sinkingfundrows>(
      "sinking fund", [](const amortization::term& t, const std::int64_t* given) {
        return exactschedules::sinkingfund(t.amount, t.j, t.m, t.n, given);
      });
}

// The menu's summaries: the payment with the last one and the totals, the
// deposit with the last one, and the balance and split of payments
// between two periods with the retrospective balance.
TEST(amortizationdifferential, summaries) {
  inputs in(testsupport::seed() + 1);
  int failures = 0;
  int checked = 0;
  for (int c = 0; c < casecount() && failures < 5; ++c) {
    amortization::term t{in.money(), in.percent(), in.payments(), in.periods()};
    exactschedules::schedule m = exactschedules::amortization(t.amount, t.j, t.m, t.n);
    if (m.error != 0 || m.undecided || m.totalsbeyond) continue;
    std::string where = "seed " + std::to_string(testsupport::seed() + 1) + ", case " +
                        std::to_string(c) + ": " + describe(t);
    amortization::paymentsummary s = amortization::payment(t);
    EXPECT_EQ(s.payment, m.level) << where;
    EXPECT_EQ(s.last, m.rows.back().cents[0]) << where;
    EXPECT_EQ(s.total, m.totals[0]) << where;
    EXPECT_EQ(s.interest, m.totals[1]) << where;
    std::int32_t k2 = in.upto(t.n);
    std::int32_t k1 = in.upto(k2);
    exactannuities::real exact = exactschedules::retrospective(t.amount, t.j, t.m, m.level, k2);
    if (!(exact < exactannuities::real(1e300)) || exact < exactannuities::real(-1e300)) continue;
    amortization::split got = amortization::outstanding(t, k1, k2);
    std::int64_t balance = 0, interest = 0, principal = 0;
    for (const exactschedules::row& r : m.rows) {
      if (r.period > k2) break;
      balance = r.cents[3];
      if (r.period < k1) continue;
      interest += r.cents[1];
      principal += r.cents[2];
    }
    EXPECT_EQ(got.balance, balance) << where << ", k2 " << k2;
    EXPECT_EQ(got.interest, interest) << where << ", k1 " << k1 << ", k2 " << k2;
    EXPECT_EQ(got.principal, principal) << where << ", k1 " << k1 << ", k2 " << k2;
    EXPECT_NE(exactannuities::compare(got.retrospective, exact, 2), exactannuities::agreement::differs)
        << where << ", k2 " << k2 << ": " << got.retrospective << " against " << exact.text();
    exactschedules::schedule f = exactschedules::sinkingfund(t.amount, t.j, t.m, t.n);
    if (f.error == 0 && !f.undecided) {
      amortization::depositsummary d = amortization::deposit(t);
      EXPECT_EQ(d.deposit, f.level) << where;
      EXPECT_EQ(d.last, f.rows.back().cents[0]) << where;
    }
    if (::testing::Test::HasFailure()) ++failures;
    ++checked;
  }
  EXPECT_GT(checked, casecount() / 2);
}

}  // namespace
}  // namespace quantelo
