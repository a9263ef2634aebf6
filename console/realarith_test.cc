// The extended type of this build, the hardware's or MPFR's, against the
// exact model at the edges of its format: the top of the exponent range,
// results in its subnormal range rounded to fewer bits, NaN operands, and
// copies of values. Every build runs these, wherever its backend; the
// formulas' own tests seldom reach these edges.
#include "console/realarith.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "testsupport/exactmodel.h"
#include "testsupport/extendedvalues.h"
#include "testsupport/seed.h"

namespace console {
namespace {

using exactmodel::rational;
using testsupport::exactpowerof2;
using testsupport::exactvalue;
using testsupport::make;
using testsupport::powerof2;

enum class op { multiply, divide };

// The result of a op b and the faults it raised.
extended compute(op o, const extended& a, const extended& b, unsigned& faults) {
  extended x = a, y = b;
  arith::clearfaults();
  fpbarrier(x);
  fpbarrier(y);
  extended r = o == op::multiply ? x * y : x / y;
  fpbarrier(r);
  faults = arith::faults();
  return r;
}

rational exactresult(op o, const rational& a, const rational& b) {
  return o == op::multiply ? rational(a * b) : rational(a / b);
}

TEST(Extended, SubnormalResultsKeepTheFormatsBits) {
  // Products and quotients of random normal values that land at or below
  // 2^-16382, where the format keeps fewer than 64 bits, down to its
  // smallest subnormal 2^-16445 and the ties beneath it.
  std::mt19937_64 g(testsupport::seed());
  int failures = 0;
  for (int i = 0; i < 4000 && failures < 5; ++i) {
    op o = i % 2 == 0 ? op::multiply : op::divide;
    // A result of about 2^e.
    int e = -16448 + static_cast<int>(g() % 70);
    int ka = -8000 - static_cast<int>(g() % 200);
    int kb = o == op::multiply ? e - ka - 126 : ka - e;
    rational exacta, exactb;
    std::uint64_t top = std::uint64_t{1} << 63;
    // Now and then few significant bits, so that results lie on ties.
    std::uint64_t mask = g() % 3 == 0 ? ~std::uint64_t{0} << 60 : ~std::uint64_t{0};
    extended a = make((g() | top) & mask, ka, g() % 2 == 0, exacta);
    extended b = make((g() | top) & mask, kb, g() % 2 == 0, exactb);
    unsigned faults = 0;
    extended r = compute(o, a, b, faults);
    rational model;
    ASSERT_TRUE(exactmodel::toextended(exactresult(o, exacta, exactb), model));
    rational got = exactvalue(r, 16450);
    if (got != model || faults != 0) {
      ++failures;
      ADD_FAILURE() << "seed " << testsupport::seed() << " case " << i
                    << (o == op::multiply ? " product" : " quotient") << " near 2^" << e << ": got "
                    << got.get_str(16) << ", model " << model.get_str(16) << ", faults " << faults;
    }
  }
}

TEST(Extended, TopOfTheRange) {
  // The largest finite value is (2^64 - 1) * 2^16320; 2^16384 overflows.
  const std::uint64_t ones = ~std::uint64_t{0};
  struct {
    const char* what;
    std::uint64_t ma;
    int ka;
    op o;
    std::uint64_t mb;
    int kb;
  } const cases[] = {
      {"2^16383 * 1", 1, 16383, op::multiply, 1, 0},
      {"the largest value * 1", ones, 16320, op::multiply, 1, 0},
      {"the largest value * 2", ones, 16320, op::multiply, 1, 1},
      {"2^16383 * 2", 1, 16383, op::multiply, 1, 1},
      {"2^16383 / 0.5", 1, 16383, op::divide, 1, -1},
      {"the largest value * (1 + 2^-63), rounded up", ones, 16320, op::multiply,
       (std::uint64_t{1} << 63) | 1, -63},
      {"the largest value * (1 - 2^-64)", ones, 16320, op::multiply, ones, -64},
      {"2^16000 * 2^383", 1, 16000, op::multiply, 1, 383},
      {"2^16000 / 2^-384", 1, 16000, op::divide, 1, -384},
  };
  for (const auto& c : cases) {
    rational exacta, exactb;
    extended a = make(c.ma, c.ka, false, exacta);
    extended b = make(c.mb, c.kb, false, exactb);
    unsigned faults = 0;
    extended r = compute(c.o, a, b, faults);
    rational model;
    bool finite = exactmodel::toextended(exactresult(c.o, exacta, exactb), model);
    if (finite) {
      EXPECT_EQ(faults, 0u) << c.what;
      EXPECT_EQ(exactvalue(r, -16384), model) << c.what;
    } else {
      EXPECT_EQ(faults, fault::overflow) << c.what;
    }
  }
}

TEST(Extended, NaNOperandsGiveNaNAndNoFault) {
  // As quiet NaNs do in the hardware; only an operation that makes a NaN
  // is invalid.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const extended values[] = {1, 0, std::numeric_limits<double>::infinity(), powerof2(-16440)};
  for (const extended& v : values) {
    arith::clearfaults();
    extended n = nan;
    extended results[] = {n + v, v + n, n - v, v - n, n * v, v * n, n / v, v / n, n / n};
    for (const extended& r : results) EXPECT_TRUE(std::isnan(rounded(r)));
    EXPECT_EQ(arith::faults(), 0u);
  }
  unsigned faults = 0;
  compute(op::divide, 0, 0, faults);
  EXPECT_EQ(faults, fault::invalid);
}

TEST(Extended, CopiesKeepTheirOwnValue) {
  rational exact;
  extended x = make(0xb504f333f9de6484, -63, false, exact);  // an irrational's 64 bits
  extended copied = x;
  extended assigned;
  assigned = x;
  x = x * 3;  // a new significand in x
  EXPECT_EQ(exactvalue(copied, 0), exact);
  EXPECT_EQ(exactvalue(assigned, 0), exact);
  EXPECT_EQ(exactvalue(x, 0), exact * 3);

  extended tiny = powerof2(-16445) * 3;  // a subnormal
  extended tinycopy = tiny;
  tiny = tiny * 0;
  EXPECT_EQ(exactvalue(tinycopy, 16450), exactpowerof2(-16445) * 3);

  extended negativezero = -0.0;
  extended zerocopy = negativezero;
  EXPECT_TRUE(std::signbit(arith::todouble(zerocopy)));
  extended infinite = -std::numeric_limits<double>::infinity();
  extended infinitecopy = infinite;
  EXPECT_EQ(arith::todouble(infinitecopy), -std::numeric_limits<double>::infinity());
}

}  // namespace
}  // namespace console
