// Rounding once, from the double's exact value, halves away from zero: the
// value that outfix then shows as it stands.
#include "console/roundonce.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "console/domainerrors.h"
#include "console/runerror.h"
#include "testsupport/casescale.h"
#include "testsupport/exactshown.h"
#include "testsupport/programshown.h"
#include "testsupport/seed.h"
#include "testsupport/testtexts.h"

namespace console {
namespace {

std::string shown(double x, int decimals, int scale = 0) {
  return testsupport::programshown(x, decimals, scale);
}

struct roundcase {
  double x;
  int decimals;
  int scale;
  const char* shown;
};

TEST(RoundOnce, ExamplesAndHalves) {
  const std::vector<roundcase> cases = {
      // A value just below a half cent: outfix alone would show 1234.57.
      {1234.5649, 2, 0, "1234.56"},
      // Exact halves in binary go away from zero.
      {0.125, 2, 0, "0.13"},
      {-0.125, 2, 0, "-0.13"},
      {2.5, 0, 0, "3"},
      {-2.5, 0, 0, "-3"},
      {0.00005, 4, 0, "0.0001"},  // the double lies above the half
      // Just below a half in binary: 1.005 and 2.675 are not exact.
      {1.005, 2, 0, "1.00"},
      {2.675, 2, 0, "2.67"},
      // In per cent: 1/128 is 0.78125 per cent, a half of the fourth decimal.
      {1.0 / 128, 4, 2, "0.7813"},
      {-1.0 / 128, 4, 2, "-0.7813"},
      {0.05108336, 4, 2, "5.1083"},
      // A rate of exchange, 6 decimals: 1/128 = 0.0078125 is a half of the sixth.
      {1.0 / 128, 6, 0, "0.007813"},
      {-1.0 / 128, 6, 0, "-0.007813"},
      // Zero is shown without a sign, however small the value was.
      {-0.001, 2, 0, "0.00"},
      {-4.9e-324, 2, 0, "0.00"},
      {-0.0, 4, 2, "0.0000"},
      // Large values keep their digits.
      {123456789012.345, 2, 0, "123456789012.35"},  // the double lies above ...345
      {9007199254740993.0, 2, 0, "9007199254740992.00"},
  };
  for (const roundcase& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(shown(c.x, c.decimals, c.scale), c.shown);
  }
  EXPECT_FALSE(std::signbit(roundedonce(-0.001, 2)));
  EXPECT_EQ(roundedonce(0.125, 2), 0.13);
  EXPECT_EQ(roundedonce(1.0 / 128, 4, 2), 0.7813);
}

// Random doubles against the exact model's rounding of their exact values,
// wherever the rounded value has at most 15 significant digits, which a
// double carries and outfix shows as they are.
TEST(RoundOnce, AgreesWithTheExactRounding) {
  std::uint64_t seed = testsupport::seed();
  std::mt19937_64 g(seed);
  for (int i = 0; i < testsupport::emulatedcases(100000) && !HasFatalFailure(); ++i) {
    double magnitude = std::pow(10.0, std::uniform_real_distribution<>(-7, 13)(g));
    double x = std::uniform_real_distribution<>(-magnitude, magnitude)(g);
    if (i % 4 == 0) x = std::round(x * 1000) / 1000 + (i % 8 == 0 ? 0.005 : -0.005);
    int decimals = static_cast<int>(g() % 7);
    int scale = g() % 2 == 0 ? 0 : 2;
    if (std::fabs(x) * std::pow(10.0, scale + decimals) >= 1e15) continue;
    exactmodel::shownvalue want = exactmodel::roundedshown(exactmodel::point(exactmodel::exact(x)),
                                                            decimals, scale);
    ASSERT_EQ(shown(x, decimals, scale), want.text)
        << "seed " << seed << " case " << i << ": " << std::hexfloat << x << " " << decimals
        << " " << scale;
  }
}

// Every domain error has its message, as the texts of the tests give it,
// and no other number is one.
TEST(DomainErrors, MessagesOfTheirNumbers) {
  std::vector<int> numbers = testsupport::domainerrornumbers();
  ASSERT_FALSE(numbers.empty());
  for (int n = 0; n < 200; ++n) {
    SCOPED_TRACE(n);
    bool listed = std::find(numbers.begin(), numbers.end(), n) != numbers.end();
    EXPECT_EQ(domainmessage(n) != nullptr, listed);
    if (listed) {
      EXPECT_EQ(errormessage(n), testsupport::errormessage(n));
    }
  }
}

}  // namespace
}  // namespace console
