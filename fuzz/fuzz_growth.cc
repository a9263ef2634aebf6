// The compound interest and continuous compounding formulas against their
// exact model (testsupport/exactgrowth.h): the same error, or values that
// show the exact value's digits (undecided within 10^-9 of a half unit)
// and lie within 2^-48 of it. Any difference aborts.
//
// The bytes give the calculation, then its reals (raw bits, or whole
// cents and rates with up to five decimals) and its conversions a year.
#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "console/runerror.h"
#include "formula/compound.h"
#include "formula/continuous.h"
#include "fuzz/harness.h"
#include "testsupport/exactgrowth.h"
#include "testsupport/growthoutcome.h"

namespace {

double real(FuzzedDataProvider& in) {
  auto kind = in.ConsumeIntegral<std::uint8_t>();
  double x = 0;
  if (kind % 2 == 0) {
    x = std::bit_cast<double>(in.ConsumeIntegral<std::uint64_t>());
  } else {
    x = static_cast<double>(in.ConsumeIntegral<std::int64_t>() >> (kind % 48)) /
        std::pow(10.0, (kind / 2) % 6);
  }
  // As the program reads a number: finite, and 0 below the normal range.
  if (!std::isfinite(x) || std::fabs(x) < 0x1p-1022) return 0;
  return x;
}

std::int32_t conversions(FuzzedDataProvider& in) {
  auto kind = in.ConsumeIntegral<std::uint8_t>();
  if (kind < 200) return in.ConsumeIntegralInRange<std::int32_t>(-1, 400);
  return in.ConsumeIntegral<std::int32_t>();
}

template <class Run>
void compare(const std::string& what, const exactmodel::exactresults& model,
             exactmodel::shownas how, Run run) {
  if (model.overflowdoubtful) return;
  std::string why = exactmodel::difference(exactmodel::programresultsof(run), model, {how});
  FUZZ_CHECK(why.empty(), what + ": " + why);
}

constexpr exactmodel::shownas amount = exactmodel::shownamount, rate = exactmodel::shownrate,
                              periods = exactmodel::shownperiods;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  auto which = in.ConsumeIntegralInRange<int>(0, 8);
  double a = real(in), b = real(in), c = real(in);
  std::int32_t m = conversions(in), m2 = conversions(in);
  using namespace quantelo;
  char text[200];
  std::snprintf(text, sizeof text, " (%.17g, %.17g, %.17g, %d, %d)", a, b, c, m, m2);
  const std::string inputs = text;
  switch (which) {
    case 0:
      compare("amount" + inputs, exactmodel::compoundamount(a, b, m, c), amount, [&] {
        auto r = compound::amount(a, b, m, c);
        return std::vector<double>{r.amount, r.interest};
      });
      break;
    case 1:
      compare("present value" + inputs, exactmodel::compoundpresent(a, b, m, c), amount, [&] {
        auto r = compound::present(a, b, m, c);
        return std::vector<double>{r.value, r.discount};
      });
      break;
    case 2:
      compare("equivalent rates" + inputs, exactmodel::compoundequivalent(a, m, m2), rate, [&] {
        auto r = compound::equivalent(a, m, m2);
        return std::vector<double>{r.effective, r.nominal};
      });
      break;
    case 3:
      compare("time" + inputs, exactmodel::compoundtime(a, b, c, m), periods, [&] {
        auto r = compound::time(a, b, c, m);
        return std::vector<double>{r.periods, r.years};
      });
      break;
    case 4:
      compare("rate" + inputs, exactmodel::compoundrate(a, b, m, c), rate, [&] {
        auto r = compound::rate(a, b, m, c);
        return std::vector<double>{r.perperiod, r.nominal, r.effective};
      });
      break;
    case 5:
      compare("force of interest" + inputs, exactmodel::continuousforce(a, m), rate, [&] {
        auto r = continuous::force(a, m);
        std::vector<double> v = {r.effective, r.force};
        v.insert(v.end(), r.nominal.begin(), r.nominal.end());
        return v;
      });
      break;
    case 6:
      compare("continuous compounding" + inputs, exactmodel::continuouscompounding(a, b, c), amount, [&] {
        auto r = continuous::compounded(a, b, c);
        return std::vector<double>{r.amount, r.interest, r.presentvalue};
      });
      break;
    case 7:
      compare("continuous annuity" + inputs, exactmodel::continuousannuity(a, b, c), amount, [&] {
        auto r = continuous::continuousannuity(a, b, c);
        return std::vector<double>{r.presentvalue, r.amount};
      });
      break;
    default:
      compare("discrete against continuous" + inputs, exactmodel::continuouscompare(a, b, c), amount, [&] {
        auto r = continuous::compare(a, b, c);
        std::vector<double> v(r.discrete.begin(), r.discrete.end());
        v.push_back(r.continuous);
        return v;
      });
      break;
  }
  return 0;
}
