// outfix: reals edited into fixed-point fields of the output line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <optional>
#include <string>

#include "console/editoverflow.h"
#include "console/printfile.h"
#include "console/runerror.h"
#include "console/standardfiles.h"
#include "testsupport/errors.h"
#include "testsupport/feed.h"

namespace console {
namespace {

class Outfix : public ::testing::Test {
 protected:
  ~Outfix() override { ::close(fd); }

  // The field that outfix(r, n, w) puts on an empty line.
  std::string field(double r, std::int32_t n, std::int32_t w) {
    out.breakoutimage();
    out.outfix(r, n, w);
    return out.image().substr(0, out.pos() - 1);
  }

  int fd = testsupport::feed("");
  printfile out{"test", fd, standardlinelength};
};

struct fixcase {
  double r;
  std::int32_t n;
  std::int32_t w;
  std::string field;
};

TEST_F(Outfix, RoundsInTwoSteps) {
  // |r| * 10^(n+1) as a double, rounded to an integer, then up or down on
  // its last digit: values just below a half can go up.
  const fixcase cases[] = {
      {1234.5649, 2, 40, std::string(33, ' ') + "1234.57"},
      {0.1246, 2, 0, "0.13"},
      {2.675, 2, 0, "2.68"},
      {1.005, 2, 0, "1.01"},
      {0.125, 2, 0, "0.13"},
      {0.1244, 2, 0, "0.12"},
      {99.995, 2, 0, "100.00"},
      {12.5, 0, 0, "13"},
      {0.5, 0, 0, "1"},
      {0.49, 0, 0, "1"},  // 4.9 rounds to 5, which rounds up
      {0.45, 0, 0, "0"},  // 4.5 is a tie and goes to the even 4
      {0.44, 0, 0, "0"},
      {24.0, 2, 0, "24.00"},
      {-2.675, 2, 0, "-2.68"},
      {0.001, 2, 0, "0.00"},  // too small to show in two decimals
      {0.0, 2, 0, "0.00"},
      {0.0, 0, 0, "0"},
  };
  for (const fixcase& c : cases) {
    SCOPED_TRACE(testing::Message() << "outfix(" << c.r << ", " << c.n << ", " << c.w << ")");
    EXPECT_EQ(field(c.r, c.n, c.w), c.field);
  }
}

TEST_F(Outfix, SignAndLayout) {
  const fixcase cases[] = {
      {-0.001, 2, 6, " -0.00"},  // the sign is taken before rounding
      {-0.0, 2, 6, "  0.00"},    // a negative zero has none
      {0.5, 2, 0, "0.50"},       // never .50
      {0.5, 2, 6, "  0.50"},     // right-justified
      {0.5, 2, -6, "0.50  "},    // left-justified
      {-2.5, 1, -6, "-2.5  "},   // the sign moves with the digits
      {-2.5, 1, 4, "-2.5"},      // just fits
      {-2.5, 1, 0, "-2.5"},      // as wide as the item
      {1.0, 3, 0, "1.000"},      // trailing zeros are kept
      {7.0, 0, 3, "  7"},        // no decimal mark
  };
  for (const fixcase& c : cases) {
    SCOPED_TRACE(testing::Message() << "outfix(" << c.r << ", " << c.n << ", " << c.w << ")");
    EXPECT_EQ(field(c.r, c.n, c.w), c.field);
  }
}

// When the integer part and the decimals need 17 digits or more, the value
// is rounded once to 17 significant digits and zeros follow.
TEST_F(Outfix, SeventeenSignificantDigits) {
  const fixcase cases[] = {
      // The double is 123456789012345680 exactly.
      {123456789012345678.0, 2, 0, "123456789012345680.00"},
      {1e22, 2, 0, "10000000000000000000000.00"},
      // The double is 123456789012345.671875: 17 digits give .67, where the
      // two-step rounding (|r| * 1000 = 123456789012345664 as a double)
      // would give .66.
      {123456789012345.67, 2, 0, "123456789012345.67"},
      // The double is 12345678901234.56640625.
      {12345678901234.567, 4, 0, "12345678901234.5660"},
      {-123456789012345678.0, 0, 0, "-123456789012345680"},
      // 0.1 is 0.1000000000000000055511...: with 17 decimals it shows 17
      // significant places, and the one rounding gives ...01, where the
      // double nearest to it times 10^18 is 10^17 and would give ...00.
      // One place less is the two-step rounding; one more, a zero after
      // the 17 digits.
      {0.1, 16, 0, "0.1000000000000000"},
      {0.1, 17, 0, "0.10000000000000001"},
      {0.1, 18, 0, "0.100000000000000010"},
      // 1e-6 as a double lies just below 10^-6, so with 22 decimals it shows
      // 16 significant places and the two-step rounding applies; the double
      // nearest to it times 10^23 is 10^17.
      {1e-6, 22, 0, "0.0000010000000000000000"},
  };
  for (const fixcase& c : cases) {
    SCOPED_TRACE(c.field);
    EXPECT_EQ(field(c.r, c.n, c.w), c.field);
  }
}

TEST_F(Outfix, TooNarrowFieldIsStarsAndCounted) {
  const fixcase cases[] = {
      {0.5, 2, 3, "***"},
      {0.5, 2, -3, "***"},
      {-1.5, 1, 3, "***"},
      {99.995, 2, 5, "*****"},  // 100.00 after rounding
      {1e300, 2, 40, std::string(40, '*')},
  };
  for (const fixcase& c : cases) {
    SCOPED_TRACE(testing::Message() << "outfix(" << c.r << ", " << c.n << ", " << c.w << ")");
    std::uint32_t before = editoverflow::value();
    EXPECT_EQ(field(c.r, c.n, c.w), c.field);
    EXPECT_EQ(editoverflow::value(), before + 1);
  }
}

TEST_F(Outfix, FieldThatDoesNotFitStartsANewLine) {
  out.outtext(std::string(100, 'x'));
  out.outfix(1234.5649, 2, 33);
  EXPECT_EQ(out.pos(), 34u);
  out.outfix(0.5, 2, 0);
  out.outimage();
  EXPECT_EQ(testsupport::contents(fd),
            std::string(100, 'x') + "\r\n" + std::string(26, ' ') + "1234.570.50\r\n");
}

// On a line long enough, many decimals are written out in full.
TEST(OutfixOnALongLine, ManyDecimals) {
  int fd = testsupport::feed("");
  {
    printfile wide{"wide", fd, 200};
    wide.outfix(0.5, 160, 0);
    EXPECT_EQ(wide.image().substr(0, wide.pos() - 1), "0.5" + std::string(159, '0'));
  }
  ::close(fd);
}

// More decimals than any item holds, on a line longer than any item: the
// field is never filled from beyond the item.
TEST(OutfixOnALongLine, MoreDecimalsThanAnItemHolds) {
  int fd = testsupport::feed("");
  {
    printfile wide{"wide", fd, 600};
    testsupport::expecterror(err::fieldtoowide, "wide", [&] { wide.outfix(0.5, 170, 0); });
    wide.outfix(0.5, 170, 500);
    EXPECT_EQ(wide.image().substr(0, wide.pos() - 1), std::string(500, '*'));
  }
  ::close(fd);
}

TEST_F(Outfix, Errors) {
  struct {
    double r;
    std::int32_t n;
    std::int32_t w;
    int error;
  } const cases[] = {
      {1.0, 2, 133, err::fieldtoowide},      // one wider than the line
      {1.0, 2, -133, err::fieldtoowide},     // also left-justified
      {1e300, 2, 0, err::fieldtoowide},      // the item alone is wider than the line
      {1.0, -1, 10, err::negativefraction},  // decimals below 0
      {-1.0, -1, 0, err::negativefraction},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "outfix(" << c.r << ", " << c.n << ", " << c.w << ")");
    testsupport::expecterror(c.error, "test", [&] { out.outfix(c.r, c.n, c.w); });
  }
  EXPECT_EQ(field(1.0, 2, 132), std::string(128, ' ') + "1.00");
}

}  // namespace
}  // namespace console
