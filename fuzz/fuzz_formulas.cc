// The financial formulas against the exact model of the arithmetic
// (testsupport/exactmodel.h), bit for bit, including the error that ends
// a computation. Any difference aborts.
//
// The bytes give the formula, then its reals (as raw bits, or as whole
// cents, which reach the ties of the cent), its day counts and, for the
// partial payment rules, a series of up to 16 pairs; for the United States
// rule an amount may be the one that ties the payments held with the
// interest accrued.
#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "formula/formula.h"
#include "fuzz/harness.h"
#include "testsupport/exactmodel.h"
#include "testsupport/programoutcome.h"

namespace {

using exactmodel::shown;

// tie, where given, makes the amount of kind 255: the one that brings the
// payments held to the interest accrued, the tie that applies them.
double real(FuzzedDataProvider& in, const std::function<double()>& tie = {}) {
  auto kind = in.ConsumeIntegral<std::uint8_t>();
  double x = 0;
  if (kind == 255 && tie) {
    in.ConsumeIntegral<std::int64_t>();  // the same bytes as the other kinds
    x = tie();
  } else if (kind % 2 == 0) {
    x = std::bit_cast<double>(in.ConsumeIntegral<std::uint64_t>());
  } else {
    // Whole cents, or a rate with up to five decimals.
    x = static_cast<double>(in.ConsumeIntegral<std::int64_t>() >> (kind % 32)) /
        std::pow(10.0, (kind / 2) % 6);
  }
  return std::isfinite(x) ? x : 0;
}

std::int32_t days(FuzzedDataProvider& in) {
  auto kind = in.ConsumeIntegral<std::uint8_t>();
  if (kind < 200) return in.ConsumeIntegralInRange<std::int32_t>(-400, 4000);
  return in.ConsumeIntegral<std::int32_t>();
}

// The program's result or its error, against the model's.
template <class Run>
void compare(const std::string& what, const exactmodel::outcome& model, Run run) {
  exactmodel::outcome got = exactmodel::programoutcome(run);
  FUZZ_CHECK(exactmodel::same(got, model),
             what + ": got " + shown(got) + ", model " + shown(model));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  auto which = in.ConsumeIntegral<std::uint8_t>() % 5;
  double x = real(in);
  double rate = real(in);
  std::int32_t d = days(in);
  std::int32_t year = in.ConsumeBool() ? 360 : days(in);
  quantelo::formula f;
  std::string what = "(" + shown(x) + ", " + shown(rate) + ", " + std::to_string(d) + ", " +
                     std::to_string(year);
  if (which == 0) {
    compare("interest_amount" + what + ")", exactmodel::interest_amount(x, rate, d, year),
            [&] { return f.interest_amount(x, rate, d, year); });
  } else if (which == 1) {
    compare("accumulated_value" + what + ")", exactmodel::accumulated_value(x, rate, d, year),
            [&] { return f.accumulated_value(x, rate, d, year); });
  } else if (which == 2) {
    compare("present_value" + what + ")", exactmodel::present_value(x, rate, d),
            [&] { return f.present_value(x, rate, d); });
  } else {
    auto n = in.ConsumeIntegralInRange<std::size_t>(0, 16);
    std::vector<std::int32_t> dayseries;
    std::vector<double> amounts;
    quantelo::integerarray dayarray;
    quantelo::realarray amountarray;
    // The rule followed along, to find the amounts that tie.
    exactmodel::usarule rule(x, rate);
    for (std::size_t i = 0; i < n; ++i) {
      dayseries.push_back(days(in));
      std::function<double()> tie;
      // The amount that ties, where a double does; else a payment of 0.
      if (which == 4) tie = [&] { return rule.tie(dayseries.back()).value_or(0.0); };
      amounts.push_back(real(in, tie));
      rule.pay(amounts.back(), dayseries.back());
      what += "; " + std::to_string(dayseries.back()) + " " + shown(amounts.back());
      dayarray(static_cast<std::int32_t>(i + 1)) = dayseries.back();
      amountarray(static_cast<std::int32_t>(i + 1)) = amounts.back();
    }
    auto count = static_cast<std::int32_t>(n);
    if (which == 3) {
      compare("sum_of_accumulated" + what + ")",
              exactmodel::sum_of_accumulated(rate, dayseries, amounts),
              [&] { return f.sum_of_accumulated(rate, count, dayarray, amountarray); });
    } else {
      compare("usa_rule" + what + ")", exactmodel::usa_rule(x, rate, dayseries, amounts),
              [&] { return f.usa_rule(x, count, rate, dayarray, amountarray); });
    }
  }
  return 0;
}
