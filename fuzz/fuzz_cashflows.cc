// The cash-flow formulas (formula/cashflows.h) against the exact model
// (testsupport/exactcashflows.h). Every rate found, periodic or dated, is
// a rate of the flows: the exact value changes sign within 1e-9 of it, or
// lies within 2^-40 of the sum of the magnitudes of its terms (a root of
// even multiplicity); the rates increase and the count covers them; a
// series proved to have one rate has at most one. Where the exact rates
// of a series and the turning points of its value lie so far apart (0.4
// in ln(1+r)) that no cell of the grid holds two, each is found, and shown with its exact digits where it is
// well conditioned; other rates found must be values within the error of 0. NPV, the
// present values of the inflows and outflows and the index, the paybacks,
// MIRR and XNPV agree with the exact values in the decimals shown, unless
// within 1e-9 of a tie (the paybacks also unless a running sum lies within
// 2^-50 of the size of its terms); a rate at or below -100 % gets its report. Any
// difference aborts.
//
// The bytes give the calculation, then the flows: whole cents, or the
// coefficients of a product of factors (u - m/64) in u = 1+r, with
// repeated factors; then the rates (typed per cents with up to four
// decimals) and the days of dated flows.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "console/domainerrors.h"
#include "console/runerror.h"
#include "formula/cashflows.h"
#include "formula/solver.h"
#include "fuzz/harness.h"
#include "testsupport/digits.h"
#include "testsupport/exactcashflows.h"
#include "testsupport/programshown.h"

namespace {

namespace cf = quantelo::cashflows;
using exactannuities::agreement;
using exactannuities::real;
using exactmodel::rational;
using flows = std::vector<double>;
using testsupport::g17;

flows cents(FuzzedDataProvider& in, std::size_t n) {
  flows f;
  for (std::size_t k = 0; k < n; ++k) {
    auto shift = in.ConsumeIntegralInRange<int>(0, 31);
    f.push_back(static_cast<double>(in.ConsumeIntegral<std::int32_t>() >> shift) / 100);
  }
  return f;
}

// The coefficients of c * prod (u - m_k/64), each factor once or twice,
// rounded to doubles where they need more bits.
flows planted(FuzzedDataProvider& in, std::size_t roots) {
  rational lead(in.ConsumeIntegralInRange<int>(-1000, 1000) | 1);
  std::vector<rational> factors;
  for (std::size_t k = 0; k < roots; ++k) {
    rational rho(in.ConsumeIntegralInRange<int>(1, 640), 64);
    factors.insert(factors.end(), static_cast<std::size_t>(in.ConsumeIntegralInRange<int>(1, 2)), rho);
  }
  flows f;
  for (const rational& c : exactcashflows::product(factors)) f.push_back(exactmodel::nearestdouble(c * lead));
  return f;
}

double percent(FuzzedDataProvider& in) {
  auto typed = in.ConsumeIntegralInRange<std::int64_t>(-1010000, 100000000);  // 4 decimals
  return static_cast<double>(typed) / 1e4 * 0.01;
}

std::string describe(const flows& f) {
  std::string text = "flows";
  for (double x : f) text += " " + g17(x);
  return text;
}

// Whether the exact value of the function changes sign within 1e-9 of r
// or is there 0 within 2^-40 of the sum of the magnitudes of its terms.
template <class Value>
bool genuine(double r, Value value) {
  real width = real(1e-9) * (std::fabs(r) > 1 ? real(std::fabs(r)) : real(1.0));
  real at[2];
  real magnitude[2];
  value(real(r) - width, at[0], magnitude[0]);
  value(real(r) + width, at[1], magnitude[1]);
  if ((at[0] < real(0.0)) != (at[1] < real(0.0))) return true;
  real centre, size;
  value(real(r), centre, size);
  real absolute = centre < real(0.0) ? -centre : centre;
  return !(size * real(std::ldexp(1.0, -40)) < absolute);
}

// Whether the error of the value in extended arithmetic (the sum of the
// magnitudes of the terms times 2^-56) over the slope at the root is below
// 10^-10 (relative above 1).
bool conditioned(const flows& f, double r) {
  real u = real(1.0) + real(r);
  real value(0.0), slope(0.0), size(0.0);
  for (double x : f) {
    slope = slope * u + value;
    value = value * u + real(x);
    size = size * u + real(std::fabs(x));
  }
  real magnitude = slope < real(0.0) ? -slope : slope;
  real scale = u < real(1.0) ? real(1.0) : u;
  return size * real(std::ldexp(1.0, -56)) < magnitude * real(1e-10) * scale;
}

void checkrates(const std::string& what, const cf::everyrate& found,
                const std::vector<exactcashflows::root>* exact,
                const std::vector<exactmodel::bracket>* turns, auto value, const flows& f = {}) {
  FUZZ_CHECK(found.count >= 0, what);
  int shown = found.count < cf::shownrates ? found.count : cf::shownrates;
  for (int k = 0; k < shown; ++k) {
    double r = found.rates[static_cast<std::size_t>(k)];
    FUZZ_CHECK(r > quantelo::solver::lowestrate && r < quantelo::solver::highestrate,
               what + " rate " + g17(r));
    if (k > 0) FUZZ_CHECK(found.rates[static_cast<std::size_t>(k - 1)] <= r, what + " order");
    FUZZ_CHECK(genuine(r, value), what + " not a rate: " + g17(r));
  }
  if (found.proved == cf::uniqueness::onlyrate) FUZZ_CHECK(found.count <= 1, what + " onlyrate");
  if (!exact) return;
  // Far apart, the roots and the turning points of the value (no cell of
  // the grid then holds two): each root found, with its digits.
  std::vector<double> marks;
  for (const exactcashflows::root& r : *exact) marks.push_back(std::log1p(r.rate.low.get_d()));
  for (const exactmodel::bracket& b : *turns) marks.push_back(std::log1p(b.low.get_d()));
  std::sort(marks.begin(), marks.end());
  for (std::size_t k = 1; k < marks.size(); ++k)
    if (marks[k] - marks[k - 1] < 0.4) return;
  // Beside them the program may find values within the error of 0 (where
  // complex roots lie close to the real axis), each checked above.
  FUZZ_CHECK(found.count >= static_cast<int>(exact->size()),
             what + " count " + std::to_string(found.count) + " exact " +
                 std::to_string(exact->size()));
  if (found.count > cf::shownrates) return;
  // The digits of the well conditioned roots: a root moves by about the
  // error of the value over the slope, so that a multiple root, or one
  // beside a pair of complex roots close to it, is fixed by the arithmetic
  // to fewer digits than those shown.
  for (const exactcashflows::root& r : *exact) {
    exactmodel::shownvalue e = exactmodel::roundedshown(r.rate, 4, 2);
    if (e.neartie || !conditioned(f, r.rate.low.get_d())) continue;
    bool shownthere = false;
    for (int k = 0; k < found.count; ++k)
      shownthere = shownthere ||
                   testsupport::programshown(found.rates[static_cast<std::size_t>(k)], 4, 2) == e.text;
    FUZZ_CHECK(shownthere, what + " no rate shown as " + e.text);
  }
}

void sameshown(const std::string& what, double program, const rational& exact, int decimals) {
  exactmodel::shownvalue e = exactmodel::roundedshown(exactmodel::point(exact), decimals);
  if (e.neartie) return;
  FUZZ_CHECK(testsupport::programshown(program, decimals) == e.text,
             what + ": " + g17(program) + " exact " + e.text);
}

void samereal(const std::string& what, double program, const real& exact, int decimals) {
  FUZZ_CHECK(exactannuities::compare(program, exact, decimals) != agreement::differs,
             what + ": " + g17(program) + " exact " + exact.text());
}

// Whether every running sum of CF_t/(1+k)^t lies beyond 2^-50 of the sum
// of the magnitudes of its terms, or is 0 with all of them.
bool decided(const flows& f, double k) {
  rational v = 1 / (1 + exactmodel::exact(k));
  rational factor = 1, sum = 0, size = 0;
  for (double x : f) {
    rational term = exactmodel::exact(x) * factor;
    sum += term;
    size += abs(term);
    factor *= v;
    if (sum != 0 && abs(sum) * rational(mpz_class(1) << 50) < size) return false;
  }
  return true;
}

// The error a formula raises, 0 for none.
template <class Run>
int errorof(Run run) {
  try {
    run();
  } catch (const console::runerror& e) {
    return e.number();
  }
  return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  auto calculation = in.ConsumeIntegralInRange<int>(0, 4);
  auto length = in.ConsumeIntegralInRange<std::size_t>(1, 10);
  flows f = in.ConsumeBool() ? cents(in, length) : planted(in, length % 6 + 1);
  std::string what = describe(f);
  switch (calculation) {
    case 0: {
      std::vector<exactcashflows::root> exact = exactcashflows::everyroot(
          f, quantelo::solver::lowestrate, quantelo::solver::highestrate);
      std::vector<exactmodel::bracket> turns = exactcashflows::everyturn(
          f, quantelo::solver::lowestrate, quantelo::solver::highestrate);
      checkrates("everyirr " + what, cf::everyirr(f), &exact, &turns,
                 [&](const real& r, real& value, real& magnitude) {
                   // sum CF_t (1+r)^(n-t), by Horner's scheme
                   real u = real(1.0) + r;
                   real au = u < real(0.0) ? -u : u;
                   value = real(0.0);
                   magnitude = real(0.0);
                   for (double x : f) {
                     value = value * u + real(x);
                     magnitude = magnitude * au + real(std::fabs(x));
                   }
                 },
                 f);
      break;
    }
    case 1: {
      double k = percent(in);
      std::string at = what + " k " + g17(k);
      if (!(k > -1)) {
        int npverror = errorof([&] { cf::npv(f, k); });
        int paybackerror = errorof([&] { cf::payback(f, k); });
        FUZZ_CHECK(npverror == console::err::cashflowrate, at);
        FUZZ_CHECK(paybackerror == console::err::cashflowrate, at);
        break;
      }
      cf::presentvalues p = cf::npv(f, k);
      exactcashflows::presentvalues e = exactcashflows::npv(f, k);
      sameshown("npv " + at, p.npv, e.npv, 2);
      sameshown("inflows " + at, p.inflows, e.inflows, 2);
      sameshown("outflows " + at, p.outflows, e.outflows, 2);
      FUZZ_CHECK(p.index.has_value() == (e.outflows != 0), "index " + at);
      if (p.index) sameshown("index " + at, *p.index, e.inflows / -e.outflows, 4);
      // A running sum within 2^-50 of the magnitudes summed may take
      // either sign in the arithmetic: the payback is then left open.
      if (!decided(f, 0) || !decided(f, k)) break;
      cf::paybacks b = cf::payback(f, k);
      exactcashflows::paybacks eb = exactcashflows::payback(f, k);
      FUZZ_CHECK(b.plain.has_value() == eb.plain.has_value(), "payback " + at);
      FUZZ_CHECK(b.discounted.has_value() == eb.discounted.has_value(), "discounted " + at);
      if (b.plain) sameshown("payback " + at, *b.plain, *eb.plain, 4);
      if (b.discounted) sameshown("discounted " + at, *b.discounted, *eb.discounted, 4);
      break;
    }
    case 2: {
      double finance = percent(in);
      double reinvest = percent(in);
      std::string at = what + " " + g17(finance) + " " + g17(reinvest);
      int error = errorof([&] { cf::mirr(f, finance, reinvest); });
      int expected = !(finance > -1)    ? console::err::financerate
                     : !(reinvest > -1) ? console::err::reinvestmentrate
                                        : 0;
      FUZZ_CHECK(error == expected, "mirr error " + at);
      if (error) break;
      std::optional<double> m = cf::mirr(f, finance, reinvest);
      std::optional<real> e = exactcashflows::mirr(f, finance, reinvest);
      FUZZ_CHECK(m.has_value() == e.has_value(), "mirr none " + at);
      if (m) samereal("mirr " + at, *m, *e, 6);
      break;
    }
    default: {
      std::vector<std::int32_t> days;
      std::int32_t start = in.ConsumeIntegralInRange<std::int32_t>(693596, 766000);
      bool yearly = in.ConsumeBool();
      for (std::size_t k = 0; k < f.size(); ++k)
        days.push_back(start + (yearly ? 365 * in.ConsumeIntegralInRange<std::int32_t>(-3, 9)
                                       : in.ConsumeIntegralInRange<std::int32_t>(-1000, 3000)));
      std::string at = what + " days from " + std::to_string(start);
      for (std::int32_t d : days) at += " " + std::to_string(d - start);
      if (calculation == 3) {
        double rate = percent(in);
        if (!(rate > -1)) {
          int error = errorof([&] { cf::xnpv(f, days, rate); });
          FUZZ_CHECK(error == console::err::cashflowrate, at);
          break;
        }
        samereal("xnpv " + at + " rate " + g17(rate), cf::xnpv(f, days, rate),
                 exactcashflows::xnpv(f, days, rate), 2);
        break;
      }
      checkrates("everyxirr " + at, cf::everyxirr(f, days), nullptr, nullptr,
                 [&](const real& r, real& value, real& magnitude) {
                   value = real(0.0);
                   magnitude = real(0.0);
                   real l = log1p(r);
                   for (std::size_t k = 0; k < f.size(); ++k) {
                     real factor =
                         exp(-(real(static_cast<double>(days[k] - days[0])) / real(365.0) * l));
                     value = value + real(f[k]) * factor;
                     magnitude = magnitude + real(std::fabs(f[k])) * factor;
                   }
                 });
      break;
    }
  }
  return 0;
}
