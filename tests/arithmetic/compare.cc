// Compares the two backends of the extended arithmetic on this machine, bit
// for bit and fault for fault: +, -, *, / on random operand pairs of every
// kind the program mixes (extended values, doubles, integers), the
// conversions from integers and doubles, and the rounding to double, both
// plain and as rounded() with its underflow to 0. Beside the random pairs
// come operands made to lie on or next to the ties of the 64-bit and the
// 53-bit rounding, and every pair of a set of extreme values: zeros of both
// signs, infinities, NaN, the limits of the double and the extended range.
//
// Usage: arithcompare [pairs per operation, default 100000] [seed, default
// QUANTELO_DIFF_SEED or the fixed seed of the tests]
// Exits 1 on any difference and shows the first ones.
#include <algorithm>
#include <cfloat>
#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "tests/arithmetic/backends.h"
#include "testsupport/seed.h"

namespace {

using namespace arithcompare;

std::mt19937_64 rng;

std::uint64_t bits() { return rng(); }
int uniform(int low, int high) {  // low to high inclusive
  return low + static_cast<int>(bits() % static_cast<std::uint64_t>(high - low + 1));
}
std::uint16_t randomsign() { return (bits() & 1) ? 0x8000 : 0; }

// An extended value with the given unbiased binary exponent (clamped into
// the format; below it the value is subnormal) and a random significand.
long double extwithexponent(int exponent) {
  int biased = std::clamp(exponent + 16383, 0, 0x7ffe);
  return canonical(static_cast<std::uint16_t>(randomsign() | biased), bits());
}

long double randomext() { return extwithexponent(uniform(-16446, 16383)); }

double randomdouble() {
  std::uint64_t b = bits();
  double d;
  std::memcpy(&d, &b, 8);
  return canonical(d);
}

// Numbers as users type them: amounts in cents, rates in per cent times
// 0.01, day counts.
double amount() {
  double a = static_cast<double>(bits() % 100'000'000'000) / 100;
  return (bits() % 10 == 0) ? -a : a;
}
double rate() { return static_cast<double>(bits() % 100'000) / 100 * 0.01; }
std::int32_t days() {
  return (bits() % 8 == 0) ? static_cast<std::int32_t>(bits()) : uniform(-400, 400);
}

std::vector<long double> extremes() {
  const long double inf = std::numeric_limits<long double>::infinity();
  std::vector<long double> v = {
      0.0L,
      1.0L,
      3.0L,
      inf,
      std::numeric_limits<long double>::quiet_NaN(),
      DBL_MIN,
      DBL_TRUE_MIN,
      DBL_MIN - DBL_TRUE_MIN,
      std::ldexp(1.0L, -1075),
      std::ldexp(3.0L, -1076),
      DBL_MIN - std::ldexp(1.0L, -1075),
      DBL_MAX,
      static_cast<long double>(DBL_MAX) + std::ldexp(1.0L, 970),
      static_cast<long double>(DBL_MAX) + std::ldexp(1.0L, 970) - std::ldexp(1.0L, 960),
      std::ldexp(1.0L, 1024),
      LDBL_MAX,
      LDBL_MIN,
      LDBL_TRUE_MIN,
      LDBL_MIN - LDBL_TRUE_MIN,
      std::ldexp(1.0L, 16383),
      std::ldexp(1.0L, -8222),
      std::ldexp(1.0L, 8192),
      1.0L + LDBL_EPSILON,
      1.0L - LDBL_EPSILON / 2,
      0.1L,
  };
  std::size_t n = v.size();
  for (std::size_t i = 0; i < n; i++) v.push_back(-v[i]);
  return v;
}

// A random operand pair of one of the kinds that the formulas mix.
void randompair(operand& a, operand& b) {
  switch (uniform(0, 9)) {
    case 0:  // an amount and a rate or a day count, as the formulas start
      a = operand::fromdouble(amount());
      b = (bits() & 1) ? operand::fromdouble(rate()) : operand::fromint(days());
      break;
    case 1: {  // extended intermediates of the formulas: 1 + q, a * s
      long double q = static_cast<long double>(rate()) * days() / 360;
      a = operand::fromext(1 + q);
      b = (bits() & 1) ? operand::fromdouble(amount()) : operand::fromext(amount() * (1 + q));
      break;
    }
    case 2:
      a = operand::fromdouble(randomdouble());
      b = operand::fromdouble(randomdouble());
      break;
    case 3:
      a = operand::fromext(randomext());
      b = operand::fromext(randomext());
      break;
    case 4:
    case 5: {  // exponents close together, anywhere in the range: cancellation, carries
      int e = (bits() & 1) ? uniform(-16446, 16383) : uniform(-80, 80);
      a = operand::fromext(extwithexponent(e));
      b = operand::fromext(extwithexponent(e + uniform(-70, 70)));
      break;
    }
    case 6:
      a = operand::fromext(randomext());
      b = operand::fromint(static_cast<std::int32_t>(bits()));
      break;
    case 7:
      a = operand::fromint((bits() & 1) ? 1 : static_cast<std::int32_t>(bits()));
      b = operand::fromext(extwithexponent(uniform(-80, 80)));
      break;
    case 8:  // a double beside an extended value of the same size
    {
      double d = randomdouble();
      a = operand::fromdouble(d);
      int e = std::isfinite(d) && d != 0 ? std::ilogb(d) : 0;
      b = operand::fromext(extwithexponent(e + uniform(-70, 70)));
      break;
    }
    default: {  // an extreme value with a random one
      static const std::vector<long double> special = extremes();
      operand s = operand::fromext(special[bits() % special.size()]);
      operand r = operand::fromext((bits() & 1) ? randomext() : extwithexponent(uniform(-80, 80)));
      a = (bits() & 1) ? s : r;
      b = (bits() & 1) ? r : s;
      break;
    }
  }
  if (bits() % 4 == 0) std::swap(a, b);
}

// A random significand with its top bit set and the low bits given.
std::uint64_t significandending(std::uint64_t low, int lowbits) {
  std::uint64_t mask = (std::uint64_t{1} << lowbits) - 1;
  return ((bits() | (std::uint64_t{1} << 63)) & ~mask) | (low & mask);
}

// Pairs whose exact result lies on a tie of the 64-bit rounding or next to
// one: a sum with half a unit of the last place, a product of two odd
// numbers with 65 or 66 bits, a quotient near the midpoint between two
// neighbours.
void tiepair(operation op, operand& a, operand& b) {
  int scale = (bits() % 4 == 0) ? uniform(-16400, 16300) : uniform(-80, 80);
  switch (op) {
    case operation::add:
    case operation::subtract: {
      long double x = std::ldexp(static_cast<long double>(significandending(0, 0)), scale);
      static const long double fractions[] = {1,   1 + LDBL_EPSILON, 1 - LDBL_EPSILON / 2, 3, 0.75L,
                                              1.5L};
      long double half = std::ldexp(fractions[bits() % 6], scale - 1);
      if (bits() & 1) half = -half;
      if (op == operation::subtract && (bits() & 1)) half = -half;
      a = operand::fromext(bits() & 1 ? -x : x);
      b = operand::fromext(half);
      break;
    }
    case operation::multiply: {
      // 33-bit odd p and 32- or 33-bit odd q: a product of 65 or 66 bits
      std::uint64_t p = (bits() >> 31) | (std::uint64_t{1} << 32) | 1;
      int qbits = uniform(32, 33);
      std::uint64_t q = (bits() >> (64 - qbits)) | (std::uint64_t{1} << (qbits - 1)) | 1;
      a = operand::fromext(std::ldexp(static_cast<long double>(p), scale / 2));
      b = operand::fromext(std::ldexp(static_cast<long double>(q), scale - scale / 2));
      break;
    }
    case operation::divide: {
      // x = m * y rounded once, m a 65-bit odd number: x / y lies next to
      // the midpoint m between two neighbours of the 64-bit grid
      std::uint64_t y = (bits() >> 1) | (std::uint64_t{1} << 62);
      __extension__ using u128 = unsigned __int128;
      u128 m = (static_cast<u128>(1) << 64) | (bits() | 1);
      auto x = static_cast<long double>(m * y);
      a = operand::fromext(std::ldexp(x, scale));
      b = operand::fromext(std::ldexp(static_cast<long double>(y), scale / 2));
      break;
    }
  }
}

// Values to round to a double on or next to a tie of the 53-bit rounding:
// in the normal range, at the limits of overflow, and in the subnormal
// range of the double, whose ties lie at other bit positions.
long double roundingtie() {
  static const std::uint64_t endings[] = {0x400, 0x3ff, 0x401, 0x000, 0x001, 0x7ff, 0xc00, 0x200};
  std::uint64_t ending = endings[bits() % 8];
  long double x = 0;
  switch (uniform(0, 3)) {
    case 0:
      x = std::ldexp(static_cast<long double>(significandending(ending, 11)),
                     uniform(-1022, 1023) - 63);
      break;
    case 1: {  // around the largest double
      std::uint64_t m = (~std::uint64_t{0} << 11) | ending;
      x = std::ldexp(static_cast<long double>(m), 1023 - 63 + uniform(0, 1));
      break;
    }
    default: {  // (2k + 1) halves of the smallest subnormal, and a little off them
      std::uint64_t k = bits() >> (bits() % 2 == 0 ? 11 : uniform(11, 63));
      int j = uniform(1, 10);
      std::uint64_t m = ((2 * k + 1) << j);
      if (bits() % 3 == 1) m += 1;
      if (bits() % 3 == 2) m -= 1;
      x = std::ldexp(static_cast<long double>(m), -1075 - j);
      break;
    }
  }
  return (bits() & 1) ? -x : x;
}

struct tally {
  const char* name;
  long long random = 0, ties = 0, extreme = 0, mismatches = 0;
};

int shown = 0;

// Counts one comparison; what describes the operands, on a mismatch only.
template <class Outcome, class What>
void check(tally& t, long long& count, const Outcome& o, What what) {
  count++;
  if (o.agree()) return;
  t.mismatches++;
  if (shown++ < 20) {
    std::printf("MISMATCH %s %s: %s\n", t.name, std::string(what()).c_str(), describe(o).c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  long long pairs = argc > 1 ? std::atoll(argv[1]) : 100'000;
  std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 0) : testsupport::seed();
  rng.seed(seed);
  auto start = std::chrono::steady_clock::now();
  const std::vector<long double> special = extremes();

  std::vector<tally> tallies;
  const operation operations[] = {operation::add, operation::subtract, operation::multiply,
                                  operation::divide};
  for (operation op : operations) {
    tally t{operationnames[static_cast<int>(op)]};
    operand a, b;
    auto pairtext = [&] { return describe(a) + " " + t.name + " " + describe(b); };
    for (long long i = 0; i < pairs; i++) {
      randompair(a, b);
      check(t, t.random, compare(op, a, b), pairtext);
    }
    for (long long i = 0; i < pairs / 10; i++) {
      tiepair(op, a, b);
      check(t, t.ties, compare(op, a, b), pairtext);
    }
    for (long double x : special) {
      for (long double y : special) {
        a = operand::fromext(x);
        b = operand::fromext(y);
        check(t, t.extreme, compare(op, a, b), pairtext);
      }
    }
    tallies.push_back(t);
  }

  {
    tally t{"int to extended"};
    static const std::int32_t edges[] = {0, 1, -1, INT32_MAX, INT32_MIN, INT32_MIN + 1, 360, -360};
    for (long long i = 0; i < pairs; i++) {
      auto n = static_cast<std::int32_t>(bits() >> uniform(0, 63));
      if ((bits() & 1) && n != INT32_MIN) n = -n;
      operand a = operand::fromint(n);
      check(t, t.random, compareconversion(a), [&] { return describe(a); });
    }
    for (std::int32_t n : edges)
      check(t, t.extreme, compareconversion(operand::fromint(n)), [] { return ""; });
    tallies.push_back(t);
  }
  {
    tally t{"double to extended"};
    for (long long i = 0; i < pairs; i++) {
      operand a = operand::fromdouble((bits() & 1) ? randomdouble() : amount());
      check(t, t.random, compareconversion(a), [&] { return describe(a); });
    }
    static const double edges[] = {0.0,
                                   -0.0,
                                   DBL_MIN,
                                   -DBL_MIN,
                                   DBL_TRUE_MIN,
                                   -DBL_TRUE_MIN,
                                   DBL_MIN - DBL_TRUE_MIN,
                                   DBL_MAX,
                                   -DBL_MAX,
                                   std::numeric_limits<double>::infinity(),
                                   -std::numeric_limits<double>::infinity(),
                                   std::numeric_limits<double>::quiet_NaN()};
    for (double d : edges)
      check(t, t.extreme, compareconversion(operand::fromdouble(d)), [] { return ""; });
    tallies.push_back(t);
  }
  for (bool flushing : {false, true}) {
    tally t{flushing ? "rounded()" : "to double"};
    auto next = [] {
      switch (uniform(0, 3)) {
        case 0: return randomext();
        case 1:  // the double range and a little beyond it
          return extwithexponent(uniform(-1100, 1030));
        case 2: return static_cast<long double>(amount()) * rate() * (1 + days() / 360.0L);
        default: return extwithexponent(uniform(-70, 70));
      }
    };
    for (long long i = 0; i < pairs; i++) {
      long double x = next();
      check(t, t.random, comparerounding(x, flushing), [&] { return describe(x); });
    }
    for (long long i = 0; i < pairs / 10; i++) {
      long double x = roundingtie();
      check(t, t.ties, comparerounding(x, flushing), [&] { return describe(x); });
    }
    for (long double x : special)
      check(t, t.extreme, comparerounding(x, flushing), [&] { return describe(x); });
    tallies.push_back(t);
  }

  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%-20s %12s %10s %8s %10s\n", "operation", "random", "near ties", "extremes",
              "mismatches");
  long long total = 0, mismatches = 0;
  for (const tally& t : tallies) {
    std::printf("%-20s %12lld %10lld %8lld %10lld\n", t.name, t.random, t.ties, t.extreme,
                t.mismatches);
    total += t.random + t.ties + t.extreme;
    mismatches += t.mismatches;
  }
  std::printf("%lld comparisons, %lld mismatches, seed %" PRIu64 ", %.1f s\n", total, mismatches,
              seed, seconds);
  return mismatches == 0 ? 0 : 1;
}
