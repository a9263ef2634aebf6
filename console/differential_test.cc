// Fixed-point editing against the exact model's own reading of the rule,
// on random doubles of every magnitude and 0 to 24 decimals, and on
// decimal fractions that lie on or next to the ties of the rounding. A
// failure names the seed and the case; QUANTELO_DIFF_SEED runs another.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "console/numedit.h"
#include "testsupport/digits.h"
#include "testsupport/exactmodel.h"
#include "testsupport/seed.h"

namespace console {
namespace {

using testsupport::seed;

TEST(Differential, Editfix) {
  std::mt19937_64 g(seed());
  int failures = 0;
  for (int i = 0; i < 100000 && failures < 5; ++i) {
    int n = static_cast<int>(g() % 25);
    double r = 0;
    if (i % 2 == 0) {
      // Any double from 10^-30 to 10^40, either sign.
      r = std::bit_cast<double>((g() & 0x800fffffffffffffu) |
                                ((0x39cu + g() % 0xe8u) << 52));
    } else {
      // A decimal fraction with up to 18 digits and a 5 at its end now and
      // then: on or near a tie of the two-step rounding.
      auto digits = static_cast<double>(g() % 1000000000000000000u);
      if (g() % 2 == 0) digits = std::floor(digits / 10) * 10 + 5;
      r = digits / std::pow(10.0, static_cast<double>(g() % 20));
    }
    char out[fixitemmax + 1];
    std::size_t length = editfix(r, n, out);
    std::string got(out, length <= fixitemmax ? length : 0);
    std::string model = exactmodel::editfix(r, n);
    if (got != model) {
      ++failures;
      ADD_FAILURE() << "editfix(" << testsupport::shown(r) << ", " << n << "), seed " << seed()
                    << " case " << i << ": got " << got << ", model " << model;
    }
  }
}

}  // namespace
}  // namespace console
