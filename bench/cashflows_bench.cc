// The cost of every internal rate of return of the longest series, 9,999
// flows: the net present values computed to find them (the count that
// must stay at 1,000 or below), reported as the counter "evaluations", and
// the time of the whole search beside the time of one net present value
// at one rate. The series: an investment repaid in level flows, a project
// with a closing cost (two rates), pseudo-random flows of both signs, and
// dated flows a month apart.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "formula/cashflows.h"

namespace {

using flows = std::vector<double>;
constexpr std::int32_t longest = quantelo::cashflows::longest;

flows repaid() {
  flows f(longest, 150);
  f[0] = -1e6;
  return f;
}

flows closingcost() {
  flows f(longest, 1200);
  f[0] = -1e5;
  f[longest - 1] = -2e7;
  return f;
}

flows mixed() {
  flows f(longest);
  std::uint32_t state = 1;
  for (double& x : f) {
    state = state * 1103515245u + 12345u;
    x = static_cast<double>((state >> 16) % 2001) - 1000;
  }
  return f;
}

std::vector<std::int32_t> monthly() {
  std::vector<std::int32_t> days(longest);
  for (std::int32_t k = 0; k < longest; ++k) days[static_cast<std::size_t>(k)] = 730000 + k * 365 / 12;
  return days;
}

template <flows (*series)()>
void BM_everyirr(benchmark::State& state) {
  flows f = series();
  quantelo::cashflows::everyrate r;
  for (auto _ : state) benchmark::DoNotOptimize(r = quantelo::cashflows::everyirr(f));
  state.counters["evaluations"] = r.evaluations;
  state.counters["rates"] = r.count;
}
BENCHMARK(BM_everyirr<repaid>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_everyirr<closingcost>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_everyirr<mixed>)->Unit(benchmark::kMillisecond);

void BM_npv(benchmark::State& state) {
  flows f = mixed();
  for (auto _ : state) benchmark::DoNotOptimize(quantelo::cashflows::npv(f, 0.1));
}
BENCHMARK(BM_npv)->Unit(benchmark::kMicrosecond);

void BM_everyxirr(benchmark::State& state) {
  flows f = repaid();
  std::vector<std::int32_t> days = monthly();
  quantelo::cashflows::everyrate r;
  for (auto _ : state) benchmark::DoNotOptimize(r = quantelo::cashflows::everyxirr(f, days));
  state.counters["evaluations"] = r.evaluations;
  state.counters["rates"] = r.count;
}
BENCHMARK(BM_everyxirr)->Unit(benchmark::kMillisecond);

void BM_xnpv(benchmark::State& state) {
  flows f = repaid();
  std::vector<std::int32_t> days = monthly();
  for (auto _ : state) benchmark::DoNotOptimize(quantelo::cashflows::xnpv(f, days, 0.1));
}
BENCHMARK(BM_xnpv)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
