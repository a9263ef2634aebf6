// The exchange rate formulas of topic 13 and the loans and the growing
// annuity of topic 14 against their exact values: conversions, cross
// rates, forward rates and foreign deposits against the rationals of
// testsupport/exactexchange.cc; the APR disclosure, the balloon loan and
// the growing annuity against testsupport/exactadvanced.cc (MPFR at 256
// bits, exact cents). The same error, or each result equal to the exact
// value in the decimals it is shown with (every cent of a loan exactly),
// where the exact value lies not next to a tie of its last digit. Any
// difference aborts.
//
// The bytes give the calculation, then its amounts and rates of exchange
// (raw bits or whole cents or quotes with up to six decimals), interest
// rates (raw bits, or a per cent with up to three decimals), days, years,
// payments a year and periods.
#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "console/runerror.h"
#include "formula/advanced.h"
#include "formula/exchange.h"
#include "fuzz/harness.h"
#include "testsupport/exactadvanced.h"
#include "testsupport/exactexchange.h"
#include "testsupport/exactmodel.h"
#include "testsupport/programoutcome.h"
#include "testsupport/programresults.h"
#include "testsupport/programshown.h"

namespace {

using exactmodel::shown;

// An answer as the program reads it: finite, and 0 below the normal range.
double flushed(double x) { return std::isfinite(x) && std::fabs(x) >= DBL_MIN ? x : 0; }

// An amount or a rate of exchange: raw bits, or a whole number of units of
// 10^-2 to 10^-6.
double value(FuzzedDataProvider& in) {
  auto kind = in.ConsumeIntegral<std::uint8_t>();
  if (kind % 8 == 0) return flushed(std::bit_cast<double>(in.ConsumeIntegral<std::uint64_t>()));
  double units = static_cast<double>(in.ConsumeIntegral<std::int64_t>() >> (kind % 48));
  return units / std::pow(10.0, 2 + kind % 5);
}

double rate(FuzzedDataProvider& in) {
  auto kind = in.ConsumeIntegral<std::uint8_t>();
  if (kind % 8 == 0) return flushed(std::bit_cast<double>(in.ConsumeIntegral<std::uint64_t>()));
  double percent = static_cast<double>(in.ConsumeIntegral<std::int32_t>() >> (kind % 24)) / 1000;
  return exactmodel::rate_of_interest(percent).value;
}

std::int32_t count(FuzzedDataProvider& in) {
  auto kind = in.ConsumeIntegral<std::uint8_t>();
  if (kind < 200) return in.ConsumeIntegralInRange<std::int32_t>(-2, 400);
  if (kind < 250) return in.ConsumeIntegralInRange<std::int32_t>(360, 365);
  return in.ConsumeIntegral<std::int32_t>();
}

// The schedule's periods: mostly short, so that a run tries many.
std::int32_t periods(FuzzedDataProvider& in) {
  auto kind = in.ConsumeIntegral<std::uint8_t>();
  if (kind < 250) return in.ConsumeIntegralInRange<std::int32_t>(-2, 60);
  return in.ConsumeIntegralInRange<std::int32_t>(-2, 10000);
}

template <class Run>
testsupport::programresults run(Run r) {
  return testsupport::resultsof(r);
}

struct format {
  int decimals;
  int scale;
};

void compare(const std::string& what, const exactmodel::exchange::results& model,
             const testsupport::programresults& got, const std::vector<format>& formats) {
  if (model.nearedge) return;
  FUZZ_CHECK(got.error == model.error, what + ": error " + std::to_string(got.error) +
                                           ", model " + std::to_string(model.error));
  if (got.error != 0) return;
  for (std::size_t k = 0; k < formats.size(); ++k) {
    const exactmodel::rational& exact = model.values[k].low;
    // Beyond 15 significant digits the shown digits are not the double's.
    if (exactmodel::exchange::closetotie(exact, formats[k].decimals, formats[k].scale) ||
        abs(exact) * exactmodel::tenpower(formats[k].decimals + formats[k].scale) >= 1e15)
      continue;
    std::string want =
        exactmodel::roundedshown(model.values[k], formats[k].decimals, formats[k].scale).text;
    std::string have =
        testsupport::programshown(got.values[k], formats[k].decimals, formats[k].scale);
    FUZZ_CHECK(have == want, what + ": result " + std::to_string(k + 1) + " " + have +
                                 ", exact " + want);
  }
}

void exchange(FuzzedDataProvider& in, int which) {
  namespace ex = quantelo::exchange;
  namespace model = exactmodel::exchange;
  constexpr format quote{6, 0}, amount{2, 0}, yearly{4, 2};
  double a = value(in), b = value(in);
  if (which == 0) {
    compare("convert " + shown(a) + " " + shown(b), model::convert(a, b), run([&] {
      auto r = ex::convert(a, b);
      return std::vector<double>{r.amount, a, r.inverse};
    }), {amount, quote, quote});
  } else if (which == 1) {
    compare("cross " + shown(a) + " " + shown(b), model::cross(a, b), run([&] {
      auto r = ex::cross(a, b);
      return std::vector<double>{r.ab, r.ba};
    }), {quote, quote});
  } else if (which == 2) {
    double ib = rate(in), iq = rate(in);
    std::int32_t yb = count(in), yq = count(in), t = count(in);
    compare("forward " + shown(a) + " " + shown(ib) + " " + shown(iq),
            model::forward(a, ib, yb, iq, yq, t), run([&] {
              auto r = ex::forward(a, ib, yb, iq, yq, t);
              return std::vector<double>{r.forward, r.difference, r.premium};
            }),
            {quote, quote, yearly});
  } else {
    double i = rate(in), end = value(in);
    std::int32_t t = count(in), y = count(in);
    compare("deposit " + shown(a) + " " + shown(b) + " " + shown(i) + " " + shown(end),
            model::deposit(a, b, i, t, y, end), run([&] {
              auto r = ex::deposit(a, b, i, t, y, end);
              return std::vector<double>{r.abroad, r.atend, r.home, r.yearly};
            }),
            {amount, amount, amount, yearly});
  }
}

void shownalike(const std::string& what, double got, const exactadvanced::real& exact,
                int decimals, double relative) {
  FUZZ_CHECK(exactadvanced::shownalike(got, exact, decimals, relative) !=
                 exactadvanced::verdict::differs,
             what + ": " + shown(got) + ", exact " + exact.text());
}

template <class Run>
auto outcomeof(Run r, int& error) -> decltype(r()) {
  try {
    return r();
  } catch (const console::runerror& e) {
    error = e.number();
    return {};
  }
}

void advanced(FuzzedDataProvider& in, int which) {
  namespace adv = quantelo::advanced;
  double l = value(in), second = value(in), j = rate(in);
  std::int32_t m = count(in);
  std::int32_t n = which == 1 ? periods(in) : count(in);
  std::string what = shown(l) + " " + shown(second) + " " + shown(j) + " " + std::to_string(m) +
                     " " + std::to_string(n);
  int error = 0;
  if (which == 0) {
    exactadvanced::disclosure model = exactadvanced::annualpercentagerate(l, second, j, m, n);
    if (model.undecided) return;
    adv::disclosure got = outcomeof([&] { return adv::annualpercentagerate({l, j, m, n}, second); }, error);
    FUZZ_CHECK(error == model.error, "apr " + what + ": error " + std::to_string(error));
    if (error != 0) return;
    FUZZ_CHECK(got.payment == model.payment && got.financed == model.financed &&
                   got.charge == model.charge && got.total == model.total,
               "apr " + what + ": amounts");
    FUZZ_CHECK(got.rates.has_value() == model.rated, "apr " + what + ": rate or none");
    // The solver fixes the rate per period to 2^-60 below 1; beyond 1000
    // payments a year m times that passes the digits of m*i* shown.
    if (!model.rated || m > 1000) return;
    shownalike("apr " + what, got.rates->nominal, model.apr, 6, 1e-12);
    shownalike("apr " + what, got.rates->effective, model.effective, 6, 1e-12);
  } else if (which == 1) {
    exactadvanced::balloonloan model = exactadvanced::balloon(l, j, m, n, second);
    if (model.undecided) return;
    adv::balloonloan got = outcomeof([&] { return adv::balloon({l, j, m, n}, second); }, error);
    FUZZ_CHECK(error == model.error, "balloon " + what + ": error " + std::to_string(error));
    if (error != 0) return;
    FUZZ_CHECK(got.payment == model.payment && got.last == model.last, "balloon " + what);
  } else {
    double g = rate(in);
    exactannuities::outcome model = exactadvanced::growing(l, g, j, m, n);
    testsupport::programresults got = run([&] {
      adv::growingannuity a = adv::growing(l, g, j, m, n);
      return std::vector<double>{a.presentvalue, a.amount};
    });
    FUZZ_CHECK(got.error == model.error,
               "growing " + what + " " + shown(g) + ": error " + std::to_string(got.error));
    if (got.error != 0) return;
    for (std::size_t k = 0; k < 2; ++k)
      shownalike("growing " + what + " " + shown(g), got.values[k], model.results[k], 2, 1e-15);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  int which = in.ConsumeIntegral<std::uint8_t>() % 7;
  if (which < 4) exchange(in, which);
  else advanced(in, which - 4);
  return 0;
}
