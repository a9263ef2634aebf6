// Whole cents rounded once: against GMP's exact rationals on random
// operands over the whole range, and on the ties and edges that a rounding
// through a double or an extended product would get wrong.
#include "console/cents.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "console/domainerrors.h"
#include "console/runerror.h"
#include "testsupport/casescale.h"
#include "testsupport/exactmodel.h"
#include "testsupport/seed.h"

namespace console {
namespace {

using exactmodel::rational;

// b*x/m rounded halves away from zero, or -1 with ok false at the limit.
std::string exactrounded(std::int64_t b, double x, std::int32_t m) {
  rational v = rational(mpz_class(std::to_string(b))) * exactmodel::exact(x) / m;
  rational shifted = abs(v) + rational(1, 2);
  mpz_class whole;
  mpz_fdiv_q(whole.get_mpz_t(), shifted.get_num_mpz_t(), shifted.get_den_mpz_t());
  if (whole >= mpz_class("100000000000000000")) return "beyond";
  if (sgn(v) < 0) whole = -whole;
  return whole.get_str();
}

std::string programrounded(std::int64_t b, double x, std::int32_t m) {
  try {
    return std::to_string(cents::roundedproduct(b, x, m));
  } catch (const runerror& e) {
    EXPECT_EQ(e.number(), err::scheduleamount);
    return "beyond";
  }
}

struct product {
  std::int64_t b;
  double x;
  std::int32_t m;
  const char* expected;
};

// Ties and near-ties: 1050 cents at 1 % is 10.5 cents exactly, which goes
// up; 0.125 is a double, so 12.5 cents goes up; 1.005 is a double below
// 1.005, so it is 100 cents; interest of 10^16 cents at a rate whose
// product lies 2^-40 above a half; a large balance at j/m with m 12.
constexpr product edges[] = {
    {1050, 0.01, 1, "11"},
    {-1050, 0.01, 1, "-11"},
    {100, 0.125, 1, "13"},
    {100, 1.005, 1, "100"},
    {100, -1.005, 1, "-100"},
    {100, 0.005, 1, "1"},  // 0.005 is a double above 0.005
    {1, 0.5, 1, "1"},
    {3, 0.5, 1, "2"},
    {1, 0.49999999999999994, 1, "0"},
    {100, 1e-300, 1, "0"},
    {100, 5e-324, 1, "0"},
    {1000000, 0.06, 12, "5000"},
    {999999999999999, 0.06, 12, "5000000000000"},
    {99999999999999999, 0.5, 1, "50000000000000000"},
    {100, 999999999999999.9, 1, "99999999999999988"},
    {100, 1e15, 1, "beyond"},
    {-100, 1e15, 1, "beyond"},
    {2, 9007199254740992.0, 3, "6004799503160661"},
    {1, 9007199254740994.0, 4, "2251799813685249"},  // a whole x, and a half
    {-1, 9007199254740994.0, 4, "-2251799813685249"},
    {1, 1e300, 7, "beyond"},
};

TEST(cents, edgesandties) {
  for (const product& p : edges) {
    EXPECT_EQ(exactrounded(p.b, p.x, p.m), p.expected) << p.b << " * " << p.x << " / " << p.m;
    EXPECT_EQ(programrounded(p.b, p.x, p.m), p.expected) << p.b << " * " << p.x << " / " << p.m;
  }
}

// Random balances up to the limit, rates of every size and divisors up to
// a few thousand, half of them on a tie's neighbourhood.
TEST(cents, randomproductsagainstexactrationals) {
  std::mt19937_64 g(testsupport::seed());
  for (int c = 0; c < testsupport::emulatedcases(200000); ++c) {
    auto b = static_cast<std::int64_t>(g() % 100'000'000'000'000'000) *
             (g() % 2 == 0 ? 1 : -1) / static_cast<std::int64_t>(1 + (g() % 2 == 0 ? 0 : g() % 1000000000));
    double x = std::ldexp(static_cast<double>(g() >> 11), -static_cast<int>(g() % 80)) *
               (g() % 2 == 0 ? 1 : -1);
    if (g() % 2 == 0) x = std::nextafter(0.5 * (1 + 2 * static_cast<double>(g() % 100)) / static_cast<double>(b == 0 ? 1 : b), 0.0);
    auto m = static_cast<std::int32_t>(g() % 4 == 0 ? 1 + g() % 5000 : 1);
    ASSERT_EQ(programrounded(b, x, m), exactrounded(b, x, m)) << b << " * " << x << " / " << m;
  }
}

TEST(cents, sumsstopatthelimit) {
  EXPECT_EQ(cents::sum(cents::limit - 1, 0), cents::limit - 1);
  EXPECT_EQ(cents::difference(-cents::limit + 2, 1), -cents::limit + 1);
  EXPECT_THROW(cents::sum(cents::limit - 1, 1), runerror);
  EXPECT_THROW(cents::difference(-cents::limit + 1, 1), runerror);
}

TEST(cents, edit) {
  struct shown {
    std::int64_t cents;
    const char* text;
  };
  constexpr shown cases[] = {{0, "0.00"},   {5, "0.05"},       {-5, "-0.05"},
                             {100, "1.00"}, {-123456, "-1234.56"},
                             {cents::limit - 1, "999999999999999.99"}};
  for (const shown& s : cases) {
    char into[cents::textmax];
    EXPECT_EQ(std::string(into, cents::edit(s.cents, into)), s.text);
  }
}

}  // namespace
}  // namespace console
