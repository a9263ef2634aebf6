#include "console/text.h"

#include <gtest/gtest.h>

#include "console/runerror.h"

namespace console {
namespace {

TEST(Text, BlanksAndStrip) {
  EXPECT_EQ(blanks(0), "");
  EXPECT_EQ(blanks(3), "   ");
  EXPECT_EQ(blanks(32000).size(), 32000u);
  EXPECT_EQ(strip("  a.txt   "), "  a.txt");
  EXPECT_EQ(strip("    "), "");
  EXPECT_EQ(strip(""), "");
}

TEST(Text, BlanksOutOfRangeIsError48) {
  for (int n : {-1, 32001}) {
    try {
      blanks(n);
      FAIL() << n;
    } catch (const runerror& e) {
      EXPECT_EQ(e.number(), 48);
    }
  }
}

}  // namespace
}  // namespace console
