// Per-call cost of the financial formulas with the extended arithmetic of
// this build (native or MPFR): the three simple interest formulas, and the
// two partial payment rules over 9998 pairs, the most the work arrays hold
// with their terminator. Run the programs of a native and an mpfr build one
// after the other to compare the backends.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "formula/formula.h"

namespace {

constexpr std::int32_t pairs = 9998;

// The data of the benchmarked sessions: amounts 100.00 to 1099.99, 1 to 3
// days between United States rule payments, 1 to 365 days to the due date.
struct series {
  quantelo::realarray amounts;
  quantelo::integerarray usadays, merchantdays;
  series() {
    for (std::int32_t i = 0; i < pairs; i++) {
      amounts(i + 1) = 100 + (i * 37) % 1000 + ((i * 13) % 100) / 100.0;
      usadays(i + 1) = 1 + i % 3;
      merchantdays(i + 1) = 1 + (i * 7) % 365;
    }
  }
};

const series& data() {
  static const series s;
  return s;
}

constexpr std::array<double, 8> principals = {1000,     843154.35, 2500,   1234.56,
                                              99999.99, 0.05,      250000, 73000.5};
constexpr std::array<double, 8> rates = {0.12, 0.2673, 0.05, 0.5700000000000001,
                                         0.01, 0.125,  0.99, 0.0725};
constexpr std::array<std::int32_t, 8> dayss = {73, 211, 146, 90, 365, 1, 30, 180};

// One simple interest formula, called on the eight cases in turn.
template <class Formula>
void BM_simple_interest(benchmark::State& state, Formula formula) {
  quantelo::formula f;
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(formula(f, principals[i], rates[i], dayss[i]));
    i = (i + 1) & 7;
  }
}
BENCHMARK_CAPTURE(BM_simple_interest, interest_amount,
                  [](quantelo::formula& f, double p, double r, std::int32_t d) {
                    return f.interest_amount(p, r, d, 365);
                  });
BENCHMARK_CAPTURE(BM_simple_interest, accumulated_value,
                  [](quantelo::formula& f, double p, double r, std::int32_t d) {
                    return f.accumulated_value(p, r, d, 366);
                  });
BENCHMARK_CAPTURE(BM_simple_interest, present_value,
                  [](quantelo::formula& f, double p, double r, std::int32_t d) {
                    return f.present_value(p, r, d);
                  });

void BM_sum_of_accumulated_9998(benchmark::State& state) {
  quantelo::formula f;
  const series& s = data();
  for (auto _ : state) {
    benchmark::DoNotOptimize(f.sum_of_accumulated(0.12, pairs, s.merchantdays, s.amounts));
  }
}
BENCHMARK(BM_sum_of_accumulated_9998)->Unit(benchmark::kMicrosecond);

void BM_usa_rule_9998(benchmark::State& state) {
  quantelo::formula f;
  const series& s = data();
  for (auto _ : state) {
    benchmark::DoNotOptimize(f.usa_rule(5'000'000, pairs, 0.01, s.usadays, s.amounts));
  }
}
BENCHMARK(BM_usa_rule_9998)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
