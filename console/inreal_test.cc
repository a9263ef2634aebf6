// inreal: the real items typed by the user, read from the image of sysin.
#include <gtest/gtest.h>

#include <cfloat>
#include <optional>
#include <string>

#include "console/runerror.h"
#include "console/standardfiles.h"
#include "testsupport/errors.h"
#include "testsupport/feed.h"

namespace console {
namespace {

using testsupport::errorof;

struct realcase {
  const char* input;  // one answer line
  double value;
  int error;  // 0: value is read
  char next;  // the character after the item
};

// Types the case's line and reads one real item from it: its value and
// the character after it, or its error.
void expectread(const realcase& c) {
  SCOPED_TRACE(testing::Message() << '"' << c.input << '"');
  testsupport::feedstdin(std::string(c.input) + "\n");
  sysin.inimage();
  auto e = errorof([&] {
    double value = sysin.inreal();
    EXPECT_EQ(value, c.value);
  });
  if (c.error != 0) {
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->number(), c.error);
    EXPECT_EQ(e->filename(), "sysin");
    return;
  }
  ASSERT_FALSE(e.has_value()) << "error " << e->number();
  EXPECT_EQ(sysin.inchar(), c.next);
}

TEST(Inreal, ReadsARealItem) {
  const realcase cases[] = {
      {"1000", 1000.0, 0, ' '},
      {"150.25", 150.25, 0, ' '},
      {".5", 0.5, 0, ' '},
      {"  -  2.5", -2.5, 0, ' '},
      {"+.5", 0.5, 0, ' '},
      {"1&3", 1000.0, 0, ' '},
      {"1.5&3", 1500.0, 0, ' '},
      {"2&-2", 0.02, 0, ' '},
      {"1& - 3", 0.001, 0, ' '},  // the exponent has its own sign and blanks
      {"&2", 100.0, 0, ' '},
      {"-&2", -100.0, 0, ' '},
      {"1.5E3", 1.5, 0, 'E'},
      {"1e999", 1.0, 0, 'e'},
      {"1,5", 1.0, 0, ','},
      {"1.2.3", 1.2, 0, '.'},
      {"12abc", 12.0, 0, 'a'},
      {"0&999", 0.0, 0, ' '},
      {"000.000", 0.0, 0, ' '},
      {"5.", 0, err::nonnumeric, 0},
      {".", 0, err::nonnumeric, 0},
      {"-", 0, err::nonnumeric, 0},
      {"abc", 0, err::nonnumeric, 0},
      {"E3", 0, err::nonnumeric, 0},
      {"&", 0, err::nonnumeric, 0},
      {"1&x", 0, err::nonnumeric, 0},
      {"1&309", 0, err::outofrange, 0},
      {"1&2147483648", 0, err::outofrange, 0},  // the exponent is an integer item
      {"1.7976931348623157&308", DBL_MAX, 0, ' '},
      {"1.7976931348623159&308", 0, err::outofrange, 0},
      {"-1&400", 0, err::outofrange, 0},
      {"2.2250738585072014&-308", DBL_MIN, 0, ' '},
      {"1&-310", 0.0, 0, ' '},  // below the smallest normal double
      {"1&-400", 0.0, 0, ' '},
      {"-1&-400", 0.0, 0, ' '},
  };
  for (const realcase& c : cases) expectread(c);
}

// At most 17 significant digits are used, rounded on the digits after them;
// the value is then the double nearest to that 17-digit number.
TEST(Inreal, SeventeenSignificantDigits) {
  const realcase cases[] = {
      // The 18th digit rounds down: the 17-digit number 1.0000000000000001 is
      // nearer 1 than the next double, although the typed number is not.
      {"1.00000000000000011102230246251566", 1.0, 0, ' '},
      {"1.00000000000000015", 1.0000000000000002, 0, ' '},
      // The 18th digit only rounds: 1.0000000000000001 reads as 1, where 18
      // digits would give the double above it.
      {"1.00000000000000012", 1.0, 0, ' '},
      // A carry through all 17 digits.
      {"0.999999999999999995", 1.0, 0, ' '},
      {"99999999999999999.5", 1e17, 0, ' '},
      // Further digits only shift the decimal point.
      {"123456789012345678901", 1.2345678901234568e20, 0, ' '},
      {"123456789012345678901.99", 1.2345678901234568e20, 0, ' '},
      // Leading zeros are not significant.
      {"0.000000000000000000012345678901234567", 1.2345678901234567e-20, 0, ' '},
      {"000012.5", 12.5, 0, ' '},
  };
  for (const realcase& c : cases) expectread(c);
}

// Two numbers on one line are both taken without another line being read;
// an empty answer waits for the next line.
TEST(Inreal, ItemSearchAcrossLines) {
  testsupport::feedstdin("2500 146\n\n\t \n  0.05\n");
  sysin.inimage();
  EXPECT_EQ(sysin.inreal(), 2500.0);
  EXPECT_EQ(sysin.inreal(), 146.0);
  EXPECT_EQ(sysin.pos(), 9u);
  EXPECT_EQ(sysin.inreal(), 0.05);
  testsupport::expecterror(err::readthroughend, "sysin", [] { sysin.inreal(); });
}

}  // namespace
}  // namespace console
