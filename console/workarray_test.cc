// The work arrays start as zeros without being filled in: every element of
// a new array is 0, also after another array held other values in the
// same place, and each array keeps its own values.
#include "console/workarray.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace console {
namespace {

template <class T>
bool allzero(const workarray<T>& a) {
  for (std::int32_t i = workarray<T>::lower; i <= workarray<T>::upper; ++i)
    if (a(i) != T{}) return false;
  return true;
}

TEST(Workarray, StartsAsZerosEveryTime) {
  for (int round = 0; round < 3; ++round) {
    workarray<double> reals;
    workarray<double> reals1;
    workarray<std::int32_t> integers;
    ASSERT_TRUE(allzero(reals) && allzero(reals1) && allzero(integers)) << round;
    for (std::int32_t i = 1; i <= 9999; ++i) {
      reals(i) = i + 0.5;
      integers(i) = -i;
    }
    EXPECT_TRUE(allzero(reals1));
    EXPECT_EQ(reals(9999), 9999.5);
    EXPECT_EQ(integers(1), -1);
  }
}

}  // namespace
}  // namespace console
