// What the arithmetic does in line instead of calling the C and C++
// libraries: the exception flags of the native backend, the rounding to a
// whole number, the powers of ten, and the decimal conversions that the C
// library now does for the editing and scanning of numbers. Each is checked
// against the library function it stands in for, or against the exact model.
#include <gtest/gtest.h>

#include <bit>
#include <cfenv>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "console/arithbase.h"
#include "console/decimal.h"
#include "console/realarith.h"
#include "testsupport/exactmodel.h"

namespace console {
namespace {

#if !QUANTELO_ARITHMETIC_MPFR

// Each fault raised in the x87 unit or in SSE, and a flag that is no fault.
struct raising {
  const char* what;
  void (*raise)();
  unsigned fault;
};

const raising raisings[] = {
    {"x87 invalid",
     [] {
       volatile long double z = 0;
       volatile long double r = z / z;
       (void)r;
     },
     fault::invalid},
    {"x87 division by zero",
     [] {
       volatile long double z = 0;
       volatile long double r = 1 / z;
       (void)r;
     },
     fault::divisionbyzero},
    {"x87 overflow",
     [] {
       volatile long double big = LDBL_MAX;
       volatile long double r = big * 2;
       (void)r;
     },
     fault::overflow},
    {"x87 overflow to double",
     [] {
       volatile long double big = 1e400L;
       volatile double r = nativearith::todouble(big);
       (void)r;
     },
     fault::overflow},
    {"SSE invalid",
     [] {
       volatile double z = 0;
       volatile double r = z / z;
       (void)r;
     },
     fault::invalid},
    {"SSE division by zero",
     [] {
       volatile double z = 0;
       volatile double r = 1 / z;
       (void)r;
     },
     fault::divisionbyzero},
    {"SSE overflow",
     [] {
       volatile double big = DBL_MAX;
       volatile double r = big * 2;
       (void)r;
     },
     fault::overflow},
    {"inexact only",
     [] {
       volatile double three = 3;
       volatile double r = 1 / three;
       (void)r;
     },
     0},
    {"underflow only",
     [] {
       volatile double tiny = DBL_MIN;
       volatile double r = tiny / 1e10;
       (void)r;
     },
     0},
};

unsigned libraryfaults() {
  int raised = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
  return ((raised & FE_INVALID) ? fault::invalid : 0) |
         ((raised & FE_DIVBYZERO) ? fault::divisionbyzero : 0) |
         ((raised & FE_OVERFLOW) ? fault::overflow : 0);
}

TEST(NativeFlags, EachFaultIsSeenFromEitherUnitAndCleared) {
  for (const raising& r : raisings) {
    SCOPED_TRACE(r.what);
    std::feclearexcept(FE_ALL_EXCEPT);
    nativearith::clearfaults();
    EXPECT_EQ(nativearith::faults(), 0u);
    r.raise();
    EXPECT_EQ(nativearith::faults(), r.fault);
    EXPECT_EQ(libraryfaults(), r.fault);
    nativearith::clearfaults();
    EXPECT_EQ(nativearith::faults(), 0u);
    EXPECT_EQ(libraryfaults(), 0u);
  }
}

// Faults accumulate until they are cleared, from both units at once.
TEST(NativeFlags, FaultsOfBothUnitsTogether) {
  nativearith::clearfaults();
  raisings[0].raise();  // x87 invalid
  raisings[5].raise();  // SSE division by zero
  raisings[3].raise();  // x87 overflow to double
  EXPECT_EQ(nativearith::faults(), fault::invalid | fault::divisionbyzero | fault::overflow);
  nativearith::clearfaults();
  EXPECT_EQ(nativearith::faults(), 0u);
  EXPECT_EQ(libraryfaults(), 0u);
}

// A watch made after a fault starts clean: the fault before it is not the
// computation's.
TEST(NativeFlags, AWatchStartsWithTheFlagsCleared) {
  for (const raising& r : raisings) {
    SCOPED_TRACE(r.what);
    r.raise();
    double x = 2;
    fpwatch watch(x);
    EXPECT_EQ(watch.result(extended{x} * 3), 6.0);
  }
}

#endif

TEST(NearestWhole, AsNearbyintGivesIt) {
  const double two52 = 4503599627370496.0;
  const double cases[] = {0.0,
                          -0.0,
                          0.3,
                          -0.3,
                          0.5,
                          -0.5,
                          1.5,
                          2.5,
                          -2.5,
                          3.5,
                          0.49999999999999994,
                          270.5,
                          271.5,
                          2147483647.5,
                          -2147483648.5,
                          two52 - 0.5,
                          two52 - 1.5,
                          -(two52 - 0.5),
                          two52,
                          two52 + 1,
                          9007199254740993.0,
                          1e300,
                          DBL_MIN,
                          -DBL_MIN,
                          DBL_MAX,
                          std::numeric_limits<double>::denorm_min(),
                          std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity()};
  for (double x : cases) {
    double expected = std::nearbyint(x);
    double got = nearestwhole(x);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(expected)) << x;
  }
  EXPECT_TRUE(std::isnan(nearestwhole(std::numeric_limits<double>::quiet_NaN())));
  // Every half between 0 and 64, and some thousand values in between.
  for (int i = -4000; i <= 4000; ++i) {
    double x = i / 64.0;
    ASSERT_EQ(nearestwhole(x), std::nearbyint(x)) << x;
  }
}

TEST(PowersOfTen, ExactAndAsTheLibraryReadsThem) {
  for (int k = 0; k <= maxexactpower; ++k) {
    std::string text = "1e" + std::to_string(k);
    double read = 0;
    std::from_chars(text.data(), text.data() + text.size(), read);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(poweroften(k)), std::bit_cast<std::uint64_t>(read)) << k;
    EXPECT_EQ(exactmodel::exact(poweroften(k)), exactmodel::tenpower(k)) << k;
  }
  // 10^23 is the first power that no double holds.
  EXPECT_NE(exactmodel::exact(1e23), exactmodel::tenpower(23));
}

// readdecimal is the double nearest to digits times a power of ten, from
// the subnormal range to infinity beyond the largest double.
TEST(ReadDecimal, TheNearestDouble) {
  struct {
    const char* digits;
    int exponent;
  } const cases[] = {
      {"123", -45},
      {"1", 0},
      {"17976931348623157", 292},
      {"17976931348623158", 292},
      {"17976931348623159", 292},
      {"1", 400},
      {"1", -400},
      {"4940656458412465", -339},
      {"2470328229206232", -339},
      {"22250738585072011", -324},
      {"22250738585072014", -324},
      {"9007199254740993", 0},
      {"900719925474099250000000000000000000000000000000000000000000000000000001", -57},
      {"12345678901234567", 5},
  };
  for (const auto& c : cases) {
    std::string text = std::string(c.digits) + "e" + std::to_string(c.exponent);
    SCOPED_TRACE(text);
    exactmodel::rational v(c.digits, 10);
    v *= exactmodel::tenpower(c.exponent);
    double expected = exactmodel::nearestdouble(v);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(readdecimal(text.c_str())),
              std::bit_cast<std::uint64_t>(expected));
  }
}

// writescientific writes what std::to_chars writes in scientific notation
// with the same precision, and finds its "e" and its exponent.
TEST(WriteScientific, AsToCharsWritesIt) {
  const double values[] = {0.0,     1.0,   0.1,          1234.5678, 2.5e-300, DBL_MAX, DBL_MIN,
                           5e-324,  1e16,  9.5,          0.125,     1e23,     -0.0,    123456789.0,
                           3.0e100, 0.995, 1.0000000000000002};
  for (double x : values) {
    for (int decimals : {1, 2, 16, 39, 770}) {
      SCOPED_TRACE(testing::Message() << x << " with " << decimals << " decimals");
      char ours[800];
      char theirs[800];
      scientific sci = writescientific(x, decimals, ours, ours + sizeof ours);
      char* end =
          std::to_chars(theirs, theirs + sizeof theirs, x, std::chars_format::scientific, decimals)
              .ptr;
      ASSERT_EQ(std::string(ours, sci.end), std::string(theirs, end));
      ASSERT_EQ(*sci.mark, 'e');
      ASSERT_EQ(std::string(sci.mark), std::string(theirs + (sci.mark - ours), end));
      int exponent = 0;
      std::from_chars(sci.mark + (sci.mark[1] == '+' ? 2 : 1), sci.end, exponent);
      ASSERT_EQ(sci.exponent, exponent);
    }
  }
}

}  // namespace
}  // namespace console
