// The simple interest formulas to the last bit, the rate dialogue, and the
// arithmetic faults that end a run.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "console/runerror.h"
#include "console/standardfiles.h"
#include "formula/formula.h"
#include "testsupport/digits.h"
#include "testsupport/errors.h"
#include "testsupport/feed.h"

namespace quantelo {
namespace {

using testsupport::g17;

using testsupport::errornumber;

enum class op { interest, accumulated, present };

const char* name(op o) {
  switch (o) {
    case op::interest: return "interest_amount";
    case op::accumulated: return "accumulated_value";
    case op::present: return "present_value";
  }
  return "?";
}

struct call {
  op what;
  double amount;  // principal, or the future value for present_value
  double rate;
  std::int32_t days;
  std::int32_t daysinyear;  // not used by present_value
};

double run(formula& f, const call& c) {
  switch (c.what) {
    case op::interest: return f.interest_amount(c.amount, c.rate, c.days, c.daysinyear);
    case op::accumulated: return f.accumulated_value(c.amount, c.rate, c.days, c.daysinyear);
    case op::present: return f.present_value(c.amount, c.rate, c.days);
  }
  return 0;
}

std::string describe(const call& c) {
  return std::string(name(c.what)) + "(" + g17(c.amount) + ", " + g17(c.rate) + ", " +
         std::to_string(c.days) + ", " + std::to_string(c.daysinyear) + ")";
}

TEST(Formulas, WorkedValuesToTheLastBit) {
  // The 2500 and 366-day values differ in the last bit from a computation
  // that rounds every step to a double, so they pin down where the
  // intermediates stay in the extended format.
  struct {
    call c;
    double expected;
  } const cases[] = {
      {{op::interest, 1000, 0.12, 73, 365}, 24},
      {{op::accumulated, 1000, 0.12, 73, 365}, 1024},
      {{op::interest, 1000, 0.12, 73, 366}, 23.934426229508198},
      {{op::accumulated, 1000, 0.12, 73, 366}, 1023.9344262295082},
      {{op::interest, 1000, 0.12, 90, 360}, 30},
      {{op::accumulated, 1000, 0.12, 90, 360}, 1030},
      {{op::present, 1030, 0.12, 90, 0}, 1000},
      {{op::interest, 2500, 0.05, 146, 360}, 50.69444444444444},
      {{op::accumulated, 2500, 0.05, 146, 360}, 2550.6944444444443},
      {{op::present, 2550, 0.05, 146, 0}, 2499.319357473455},
      // No days: no interest, whatever the year.
      {{op::interest, 1000, 0.12, 0, 365}, 0},
      {{op::accumulated, 1000, 0.12, 0, 366}, 1000},
      {{op::accumulated, 2500, 0.05, 0, 360}, 2500},
      {{op::present, 1030, 0.12, 0, 0}, 1030},
  };
  formula f;
  for (const auto& k : cases) {
    double got = run(f, k.c);
    EXPECT_EQ(got, k.expected) << describe(k.c) << ": got " << g17(got) << ", expected "
                               << g17(k.expected);
  }
}

TEST(Formulas, LeaveTheIndicesAlone) {
  formula f;
  EXPECT_EQ(f.index1, 0);
  EXPECT_EQ(f.index2, 0);
  f.index1 = 5;
  f.index2 = 6;
  f.interest_amount(1000, 0.12, 73, 365);
  f.accumulated_value(1000, 0.12, 73, 365);
  f.present_value(1030, 0.12, 90);
  EXPECT_EQ(f.index1, 5);
  EXPECT_EQ(f.index2, 6);
}

TEST(Formulas, UnderflowGivesZeroAndNoError) {
  formula f;
  double got = -1;
  EXPECT_EQ(errornumber([&] { got = f.interest_amount(1e-300, 1e-10, 1, 1); }), 0);
  EXPECT_EQ(got, 0.0) << g17(got);
}

TEST(Formulas, ArithmeticFaultsAreRunErrors) {
  // Overflow 3, division by zero 2, invalid operation 1; overflow wins
  // when several arise in one computation.
  struct {
    call c;
    int error;
  } const cases[] = {
      {{op::interest, 1000, 0.12, 73, 0}, 2},   {{op::accumulated, 1000, 0.12, 73, 0}, 2},
      {{op::interest, 0, 0.12, 73, 0}, 1},       // 0 / 0
      {{op::accumulated, 1000, 0.12, 0, 0}, 1},  // 0 / 0
      {{op::interest, 1000, 0.12, 0, 0}, 1},     // 0 / 0
      {{op::interest, 1e308, 10, 1, 1}, 3},     {{op::accumulated, 1e308, 10, 1, 1}, 3},
      {{op::interest, 1e308, 10, 0, 1}, 3},  // overflow, then inf * 0
      {{op::present, 2550, -1, 360, 0}, 2},  // days * rate = -360
      {{op::present, 2550, -0.5, 720, 0}, 2},   {{op::present, 0, -1, 360, 0}, 1},  // 0 / 0
  };
  formula f;
  for (const auto& k : cases) {
    EXPECT_EQ(errornumber([&] { run(f, k.c); }), k.error) << describe(k.c);
  }
}

TEST(Formulas, ArithmeticFaultDoesNotLingerIntoTheNextCall) {
  formula f;
  EXPECT_EQ(errornumber([&] { f.interest_amount(1000, 0.12, 73, 0); }), 2);
  EXPECT_EQ(f.interest_amount(1000, 0.12, 73, 365), 24);
}

class RateOfInterest : public ::testing::Test {
 protected:
  void SetUp() override { console::sysout.linesperpage(-1); }
};

TEST_F(RateOfInterest, PerCentTimesTheDoubleNearestOneHundredth) {
  struct {
    const char* answer;
    double expected;
  } const cases[] = {
      {"12\n", 0.12},
      {"0\n", 0},
      {"-5\n", -0.05},
      // 57 * 0.01, not 57 / 100 (which is 0.57)
      {"57\n", 0.5700000000000001},
      {"  12\r\n", 0.12},
  };
  formula f;
  for (const auto& k : cases) {
    testsupport::feedstdin(k.answer);
    double got;
    std::string written;
    {
      testsupport::capture out(1);
      got = f.rate_of_interest();
      written = out.text();
    }
    EXPECT_EQ(got, k.expected) << k.answer << ": got " << g17(got) << ", expected "
                               << g17(k.expected);
    EXPECT_EQ(written, "Rate of Interest in per cent?: ") << k.answer;
  }
}

TEST_F(RateOfInterest, ReadsAFreshLine) {
  // Whatever stands unread on the current line is not the answer.
  testsupport::feedstdin("99\n12\n");
  console::sysin.inimage();
  formula f;
  testsupport::capture out(1);
  EXPECT_EQ(f.rate_of_interest(), 0.12);
}

TEST_F(RateOfInterest, AnswerThatIsNoNumberIsError88) {
  testsupport::feedstdin("twelve\n");
  formula f;
  testsupport::capture out(1);
  EXPECT_EQ(errornumber([&] { f.rate_of_interest(); }), 88);
}

}  // namespace
}  // namespace quantelo
