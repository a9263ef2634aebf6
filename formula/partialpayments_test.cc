// The partial payment rules to the last bit, and the bounds of the work
// arrays they read.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "console/runerror.h"
#include "formula/formula.h"
#include "testsupport/digits.h"
#include "testsupport/errors.h"
#include "testsupport/exactmodel.h"

namespace quantelo {
namespace {

using testsupport::g17;

using testsupport::errornumber;

// Work arrays holding one series of pairs, with left-overs of an earlier,
// longer series after it that must never enter a result.
class PaymentRules : public ::testing::Test {
 protected:
  std::int32_t load(const std::vector<std::int32_t>& d, const std::vector<double>& a) {
    for (std::int32_t i = 1; i <= 20; ++i) {
      days(i) = 999;
      amounts(i) = 777;
    }
    for (std::size_t i = 0; i < d.size(); ++i) days(static_cast<std::int32_t>(i + 1)) = d[i];
    for (std::size_t i = 0; i < a.size(); ++i) amounts(static_cast<std::int32_t>(i + 1)) = a[i];
    return static_cast<std::int32_t>(d.size());
  }

  // The count passed: the number of pairs loaded, unless a case gives
  // another.
  static std::int32_t countof(std::int32_t loaded, std::optional<std::int32_t> given) {
    return given ? *given : loaded;
  }
  // index1 after a call: one past the last pair, or 1 for a count below 1.
  static std::int32_t indexafter(std::int32_t count) { return count < 1 ? 1 : count + 1; }

  formula f;
  integerarray days;
  realarray amounts;
};

TEST_F(PaymentRules, SumOfAccumulated) {
  struct {
    const char* what;
    double rate;
    std::vector<std::int32_t> d;
    std::vector<double> a;
    double expected;
    std::optional<std::int32_t> count = {};  // passed instead of the number of pairs
  } const cases[] = {
      {"400 * 1.06 + 300 * 1.03", 0.12, {180, 90}, {400, 300}, 733},
      {"rate 0: the plain sum", 0, {30, 60, 90}, {100, 250.5, 49.5}, 400},
      {"no pairs", 0.12, {}, {}, 0},
      {"a negative count is no pairs", 0.12, {180}, {400}, 0, -3},
  };
  for (const auto& k : cases) {
    std::int32_t n = countof(load(k.d, k.a), k.count);
    f.index1 = 42;
    double got = f.sum_of_accumulated(k.rate, n, days, amounts);
    EXPECT_EQ(got, k.expected) << k.what << ": got " << g17(got) << ", expected "
                               << g17(k.expected);
    EXPECT_EQ(f.index1, indexafter(n)) << k.what;
  }
}

TEST_F(PaymentRules, UsaRule) {
  struct {
    const char* what;
    double debt;
    double rate;
    std::vector<std::int32_t> d;
    std::vector<double> a;
    double expected;
    std::optional<std::int32_t> count = {};  // passed instead of the number of pairs
  } const cases[] = {
      // No payment held: 1000 + 30 - 400 = 630, 630 + 18.9 - 300 = 348.9,
      // and the interest up to the due date, 10.467, when the last amount
      // is 0.
      {"payments each cover the interest",
       1000,
       0.12,
       {90, 90, 90},
       {400, 300, 0},
       359.36699999999996},
      {"no zero payment at the end", 1000, 0.12, {90, 90}, {400, 300}, 348.9},
      // The 10 does not cover the interest of 20 and is held; the interest
      // goes on accruing: 1000 + 40 - 510.
      {"payment held", 1000, 0.12, {60, 60}, {10, 500}, 530},
      {"payment held, then the due date", 1000, 0.12, {60, 60, 30}, {10, 500, 0}, 535.3},
      {"rate 0: the debt less the payments", 1000, 0, {30, 60}, {100, 250}, 650},
      {"rate 0 with a zero payment", 1000, 0, {30, 60}, {100, 0}, 900},
      {"no pairs: the original debt", 1000, 0.12, {}, {}, 1000},
      {"a negative count: the original debt", 1000, 0.12, {90}, {400}, 1000, -1},
  };
  for (const auto& k : cases) {
    std::int32_t n = countof(load(k.d, k.a), k.count);
    f.index1 = 42;
    double got = f.usa_rule(k.debt, n, k.rate, days, amounts);
    EXPECT_EQ(got, k.expected) << k.what << ": got " << g17(got) << ", expected "
                               << g17(k.expected);
    EXPECT_EQ(f.index1, indexafter(n)) << k.what;
  }
}

TEST_F(PaymentRules, UsaRuleHeldPaymentThenDueDate) {
  // 10 held over 60 days (interest 20), still held after 10 more days
  // (3.333...): 1000 + 23.333... - 10 at the due date.
  // The last bit comes from the exact model of the same steps.
  std::int32_t n = load({60, 10}, {10, 0});
  double got = f.usa_rule(1000, n, 0.12, days, amounts);
  exactmodel::outcome expected = exactmodel::usa_rule(1000, 0.12, {60, 10}, {10, 0});
  ASSERT_EQ(expected.error, 0);
  EXPECT_EQ(got, expected.value) << g17(got) << ", expected " << g17(expected.value);
  EXPECT_EQ(exactmodel::editfix(expected.value, 2), "1013.33");
}

TEST_F(PaymentRules, OverflowIsError3) {
  load({180}, {1.7e308});
  EXPECT_EQ(errornumber([&] { f.sum_of_accumulated(0.12, 1, days, amounts); }), 3);
  load({360}, {0});
  EXPECT_EQ(errornumber([&] { f.usa_rule(1.7e308, 1, 1, days, amounts); }), 3);
}

TEST_F(PaymentRules, CountBeyondTheArraysIsError47) {
  EXPECT_EQ(errornumber([&] { f.sum_of_accumulated(0.12, 10000, days, amounts); }), 47);
  EXPECT_EQ(errornumber([&] { f.usa_rule(1000, 10000, 0.12, days, amounts); }), 47);
}

TEST(WorkArray, BoundsAreOneTo9999) {
  realarray a;
  integerarray b;
  EXPECT_EQ(a(1), 0);
  EXPECT_EQ(a(9999), 0);
  EXPECT_EQ(b(1), 0);
  EXPECT_EQ(b(9999), 0);
  for (std::int32_t i : {0, -1}) {
    EXPECT_EQ(errornumber([&] { a(i); }), 46) << i;
    EXPECT_EQ(errornumber([&] { b(i) = 1; }), 46) << i;
  }
  for (std::int32_t i : {10000, 2147483647}) {
    EXPECT_EQ(errornumber([&] { a(i) = 1; }), 47) << i;
    EXPECT_EQ(errornumber([&] { b(i); }), 47) << i;
  }
}

}  // namespace
}  // namespace quantelo
