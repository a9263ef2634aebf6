// Lines and items read around the limits where a shortcut would be tempted
// to stop: lines of every length around eight bytes after longer and
// shorter ones, images of about eight characters, integers of 9 and 10
// digits, reals of 15 to 17 digits, a decimal mark, an exponent, the end
// of the line. The results are those of the rules.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "console/infile.h"
#include "console/numscan.h"
#include "console/runerror.h"
#include "console/standardfiles.h"
#include "console/text.h"
#include "testsupport/errors.h"
#include "testsupport/exactmodel.h"
#include "testsupport/fedfile.h"
#include "testsupport/feed.h"

namespace console {
namespace {

using testsupport::expecterror;
using testsupport::fedfile;
using testsupport::padded;

// Lines of every length around the eight bytes of a word, after lines
// shorter and longer than a word, so that what a longer line left in the
// image must be blanked.
TEST(ShortLines, ShortLinesAfterLinesOfEveryLength) {
  std::vector<std::string> lines;
  std::string stream;
  const std::size_t before[] = {0, 3, 7, 8, 20, 132};
  for (std::size_t first : before) {
    for (std::size_t n = 0; n <= 10; ++n) {
      for (const char* end : {"\n", "\r\n"}) {
        std::string a(first, 'a');
        if (first > 0) a.back() = 'z';
        std::string b;
        for (std::size_t i = 0; i < n; ++i) b += static_cast<char>('0' + i);
        lines.push_back(a);
        lines.push_back(b);
        stream += a + end + b + end;
      }
    }
  }
  fedfile f(stream);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    f->inimage();
    ASSERT_EQ(f->image(), padded(lines[i])) << "line " << i + 1;
    ASSERT_EQ(f->pos(), 1u);
    ASSERT_FALSE(f->endfile());
  }
  f->inimage();
  EXPECT_TRUE(f->endfile());
}

TEST(ShortLines, TheEndOfTheStreamAndCtrlZ) {
  struct {
    const char* what;
    std::string input;
    std::vector<std::string> lines;
  } const cases[] = {
      {"a last line without LF, fewer than eight bytes", "12\n34", {"12", "34"}},
      {"a short line as the last eight bytes", "1234567\n", {"1234567"}},
      {"a CR and no LF", "12\r", {"12\r"}},
      {"a CR inside a short line", "1\r2\n", {"1\r2"}},
      {"CR CR LF", "12\r\r\n", {"12\r"}},
      {"two LFs in one word", "1\n\n2\n345678\n", {"1", "", "2", "345678"}},
      {"Ctrl-Z alone", "ab\n\x1a\nafter\n", {"ab"}},
      {"Ctrl-Z and more", "\x1a" "12\nafter\n", {}},
      {"Ctrl-Z after the first character", "1\x1a\n", {"1\x1a"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fedfile f(c.input);
    for (const std::string& line : c.lines) {
      f->inimage();
      EXPECT_EQ(f->image(), padded(line));
    }
    f->inimage();
    EXPECT_TRUE(f->endfile());
    EXPECT_EQ(f->image(), "\x19" + std::string(131, ' '));
  }
}

// Images of one, seven, eight and nine characters: a line as long as the
// image fits, one longer is error 105, whichever way it is read.
TEST(ShortLines, ImagesAroundTheWord) {
  for (std::size_t length : {1u, 7u, 8u, 9u}) {
    SCOPED_TRACE(length);
    std::string fits(length, '5');
    // More lines after them, so that each is among eight bytes or more.
    fedfile f(fits + "\n1\n" + fits + "6\n1\n2\n3\n4\n5\n", static_cast<int>(length));
    f->inimage();
    EXPECT_EQ(f->image(), fits);
    f->inimage();
    EXPECT_EQ(f->image(), padded("1", length));
    expecterror(err::imagetoolong, "input", [&] { f->inimage(); });
  }
}

struct intitem {
  const char* line;
  std::int32_t value;
  int error;
  std::size_t next;  // pos after the item
};

TEST(Items, Integers) {
  const intitem cases[] = {
      {"7", 7, 0, 2},
      {"365", 365, 0, 4},
      {"123456789", 123456789, 0, 10},
      {"1234567890", 1234567890, 0, 11},
      {"2147483647", 2147483647, 0, 11},
      {"2147483648", 0, err::outofrange, 0},
      {"99999999999999999999", 0, err::outofrange, 0},
      {"0000000000000042", 42, 0, 17},
      {"000000001", 1, 0, 10},
      {"12.5", 12, 0, 3},
      {"12&3", 12, 0, 3},
      {"12,3", 12, 0, 3},
      {"12 3", 12, 0, 3},
      {"-12", -12, 0, 4},
      {"+ 12", 12, 0, 5},
  };
  for (const intitem& c : cases) {
    SCOPED_TRACE(c.line);
    testsupport::feedstdin(std::string(c.line) + "\n");
    sysin.inimage();
    if (c.error != 0) {
      expecterror(c.error, "sysin", [] { sysin.inint(); });
      continue;
    }
    EXPECT_EQ(sysin.inint(), c.value);
    EXPECT_EQ(sysin.pos(), c.next);
  }
}

// An item that ends with the image: 132 characters, the last ones digits.
TEST(Items, AnItemAtTheEndOfTheImage) {
  std::string line = std::string(125, ' ') + "1234.56";
  testsupport::feedstdin(line + "\n" + std::string(127, ' ') + "98765\n");
  sysin.inimage();
  EXPECT_EQ(sysin.inreal(), 1234.56);
  EXPECT_EQ(sysin.pos(), 133u);
  EXPECT_EQ(sysin.inint(), 98765);
  EXPECT_EQ(sysin.pos(), 133u);
}

// The double nearest to the decimal number whose digits are given, with
// decimals of them after the point: the exact model's rounding.
double nearest(const std::string& digits, std::size_t decimals) {
  exactmodel::rational v(digits, 10);
  v /= exactmodel::tenpower(static_cast<int>(decimals));
  return exactmodel::nearestdouble(v);
}

// Reals of 1 to 17 digits, with every number of decimals, read in line up
// to 15 digits and by the scanner beyond: each the nearest double, as
// long as there are no more than 17 significant digits.
TEST(Items, RealsOfEveryLengthAndEveryPoint) {
  const std::string patterns[] = {"98765432109876543", "10000000000000001", "31415926535897932",
                                  "99999999999999999", "00000000000000007"};
  for (const std::string& pattern : patterns) {
    for (std::size_t length = 1; length <= pattern.size(); ++length) {
      std::string digits = pattern.substr(0, length);
      for (std::size_t decimals = 0; decimals <= length; ++decimals) {
        std::string item = digits.substr(0, length - decimals);
        if (decimals > 0) item += "." + digits.substr(length - decimals);
        if (item[0] == '.') item = "0" + item;
        SCOPED_TRACE(item);
        double expected = nearest(digits, decimals);
        for (const char* after : {"", " ", "x", ",5"}) {
          std::string line = item + after;
          auto scan = scanreal(line, 0);
          ASSERT_EQ(scan.error, 0);
          ASSERT_EQ(scan.value, expected) << line;
          ASSERT_EQ(scan.end, item.size()) << line;
        }
        testsupport::feedstdin(item + "\n");
        sysin.inimage();
        ASSERT_EQ(sysin.inreal(), expected);
        ASSERT_EQ(sysin.pos(), item.size() + 1);
      }
    }
  }
}

struct realitem {
  const char* line;
  double value;
  int error;
  std::size_t end;
};

// What follows the digits decides whether the item is one of the usual
// kind; either way the value and the end are those of the rules.
TEST(Items, WhatFollowsTheDigits) {
  const realitem cases[] = {
      {"1234.56", 1234.56, 0, 7},
      {"5.", 0, err::nonnumeric, 0},
      {"5.x", 0, err::nonnumeric, 0},
      {"1.2.3", 1.2, 0, 3},
      {"12.", 0, err::nonnumeric, 0},
      {"1&3", 1000.0, 0, 3},
      {"12.5&2", 1250.0, 0, 6},
      {"2.5&-1", 0.25, 0, 6},
      {"7&", 0, err::nonnumeric, 0},
      {"100.00", 100.0, 0, 6},
      {"0.000000000000001", 1e-15, 0, 17},
      {"0.0000000000000001", 1e-16, 0, 18},
      {"0.0000000000000000000000001", 1e-25, 0, 27},
      {"123456789012345.6", 123456789012345.6, 0, 17},
      {"1234567890123456", 1234567890123456.0, 0, 16},
      {"9007199254740993", 9007199254740992.0, 0, 16},
      {"900719925474099.3", 900719925474099.25, 0, 17},
  };
  for (const realitem& c : cases) {
    SCOPED_TRACE(c.line);
    auto scan = scanreal(c.line, 0);
    EXPECT_EQ(scan.error, c.error);
    if (c.error == 0) {
      EXPECT_EQ(scan.value, c.value);
      EXPECT_EQ(scan.end, c.end);
    }
    testsupport::feedstdin(std::string(c.line) + "\n");
    sysin.inimage();
    if (c.error != 0) {
      expecterror(c.error, "sysin", [] { sysin.inreal(); });
    } else {
      EXPECT_EQ(sysin.inreal(), c.value);
      EXPECT_EQ(sysin.pos(), c.end + 1);
    }
  }
}

// Many lines through the read buffer, the usual amounts and day counts of a
// series with others in between, across several blocks.
TEST(Items, ALongSeries) {
  std::string stream;
  std::vector<double> amounts;
  std::vector<std::int32_t> days;
  for (std::int32_t i = 0; i < 30000; ++i) {
    std::int32_t whole = 100 + (i * 37) % 1000;
    std::int32_t cents = (i * 13) % 100;
    std::string amount = std::to_string(whole) + "." + (cents < 10 ? "0" : "") + std::to_string(cents);
    amounts.push_back(nearest(std::to_string(whole * 100 + cents), 2));
    days.push_back(1 + (i * 7) % 365);
    stream += amount + (i % 5 == 0 ? "\r\n" : "\n") + std::to_string(days.back()) + "\n";
  }
  fedfile f(stream);
  for (std::size_t i = 0; i < amounts.size(); ++i) {
    f->inimage();
    ASSERT_EQ(f->inreal(), amounts[i]) << i;
    f->inimage();
    ASSERT_EQ(f->inint(), days[i]) << i;
  }
  f->inimage();
  EXPECT_TRUE(f->endfile());
}

}  // namespace
}  // namespace console
