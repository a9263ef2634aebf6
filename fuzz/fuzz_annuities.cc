// The annuity formulas (ordinary, due, deferred, perpetuities, the five
// keys, the number of payments) against their exact values
// (testsupport/exactannuities.h): the same error, or each result equal to
// the exact value in the decimals it is shown with, where the exact value
// lies not within 1e-9 of a tie of its last digit. For the rates the
// root found must make the annuity the present value to far more digits
// than those shown, or none be found where the model finds none. Any
// difference aborts.
//
// The bytes give the calculation, then its amounts (as raw bits or whole
// cents), a rate (raw bits, or a per cent with up to three decimals), the
// conversions a year and the periods.
#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "console/runerror.h"
#include "formula/annuities.h"
#include "formula/annuitiesdue.h"
#include "fuzz/harness.h"
#include "testsupport/exactannuities.h"
#include "testsupport/programresults.h"
#include "testsupport/exactmodel.h"
#include "testsupport/programoutcome.h"

namespace {

using exactannuities::agreement;
using exactannuities::real;
using exactmodel::shown;

// An answer as the program reads it: finite, and 0 below the normal range.
double flushed(double x) { return std::isfinite(x) && std::fabs(x) >= DBL_MIN ? x : 0; }

double amount(FuzzedDataProvider& in) {
  auto kind = in.ConsumeIntegral<std::uint8_t>();
  double x = 0;
  if (kind % 4 == 0) {
    x = std::bit_cast<double>(in.ConsumeIntegral<std::uint64_t>());
  } else {
    x = static_cast<double>(in.ConsumeIntegral<std::int64_t>() >> (kind % 48)) / 100;
  }
  return flushed(x);
}

double rate(FuzzedDataProvider& in) {
  auto kind = in.ConsumeIntegral<std::uint8_t>();
  if (kind % 8 == 0) {
    return flushed(std::bit_cast<double>(in.ConsumeIntegral<std::uint64_t>()));
  }
  double percent = static_cast<double>(in.ConsumeIntegral<std::int32_t>() >> (kind % 24)) / 1000;
  return exactmodel::rate_of_interest(percent).value;
}

std::int32_t count(FuzzedDataProvider& in) {
  auto kind = in.ConsumeIntegral<std::uint8_t>();
  if (kind < 200) return in.ConsumeIntegralInRange<std::int32_t>(-2, 1000);
  return in.ConsumeIntegral<std::int32_t>();
}

using programresult = testsupport::programresults;

template <class Run>
programresult run(Run r) {
  return testsupport::resultsof(r);
}

void compare(const std::string& what, const exactannuities::outcome& model,
             const programresult& got, const std::vector<int>& decimals) {
  FUZZ_CHECK(got.error == model.error, what + ": error " + std::to_string(got.error) +
                                           ", model " + std::to_string(model.error));
  FUZZ_CHECK(got.values.size() == model.results.size(), what + ": number of results");
  for (std::size_t k = 0; k < got.values.size(); ++k) {
    FUZZ_CHECK(exactannuities::compare(got.values[k], model.results[k], decimals[k]) !=
                   agreement::differs,
               what + ": result " + std::to_string(k + 1) + " " + shown(got.values[k]) +
                   ", exact " + model.results[k].text());
  }
}

// The rate found makes R*a(n,i) = A to 1e-12 (relative) beyond what the
// rounding of the root to a double moves it, or none is found where the
// model finds none either.
void checkrate(const std::string& what, double a, double r, std::int32_t n, std::int32_t m) {
  exactannuities::outcome model = exactannuities::rate(a, r, n, m);
  programresult got = run([&] {
    std::optional<quantelo::annuities::rates> found = quantelo::annuities::rate(a, r, n, m);
    return found ? std::vector<double>{found->perperiod} : std::vector<double>{};
  });
  FUZZ_CHECK(got.error == model.error, what + ": error " + std::to_string(got.error));
  if (got.error != 0) return;
  FUZZ_CHECK(got.values.empty() == model.results.empty(), what + ": found or not");
  if (got.values.empty()) return;
  real i(got.values[0]);
  real nn(static_cast<double>(n));
  real factor = mpfr_zero_p(i.get()) ? nn : -exactannuities::expm1(-(nn * exactannuities::log1p(i))) / i;
  real c = real(a) / real(r);
  real relative = (factor - c) / c;
  real magnitude = relative < real(0.0) ? -relative : relative;
  // A root rounded to a double moves ln a(n,i) by half an ulp of i times
  // the slope, about n/(1+i) + 1/|i|.
  real absi = i < real(0.0) ? -i : i;
  real slope = nn / (real(1.0) + i) + real(1.0) / absi;
  real allowed = real(1e-12) + real(0x1p-50) * absi * slope;
  FUZZ_CHECK(magnitude < allowed, what + ": a(n,i) - c relative " + relative.text());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace an = quantelo::annuities;
  namespace due = quantelo::annuitiesdue;
  FuzzedDataProvider in(data, size);
  auto which = in.ConsumeIntegral<std::uint8_t>() % 12;
  double x = amount(in);
  double y = amount(in);
  double j = rate(in);
  std::int32_t m = count(in);
  std::int32_t n = count(in);
  std::string what = "(" + shown(x) + ", " + shown(y) + ", " + shown(j) + ", " +
                     std::to_string(m) + ", " + std::to_string(n) + ")";
  switch (which) {
    case 0:
      compare("amount" + what, exactannuities::amount(x, j, m, n), run([&] {
        an::amountandinterest s = an::amount(x, j, m, n);
        return std::vector<double>{s.value, s.interest};
      }), {2, 2});
      break;
    case 1:
      compare("presentvalue" + what, exactannuities::presentvalue(x, j, m, n), run([&] {
        an::amountandinterest s = an::presentvalue(x, j, m, n);
        return std::vector<double>{s.value, s.interest};
      }), {2, 2});
      break;
    case 2:
      compare("paymentfrompresentvalue" + what, exactannuities::paymentfrompresentvalue(x, j, m, n),
              run([&] { return std::vector<double>{an::paymentfrompresentvalue(x, j, m, n)}; }),
              {2});
      break;
    case 3:
      compare("paymentfromamount" + what, exactannuities::paymentfromamount(x, j, m, n),
              run([&] { return std::vector<double>{an::paymentfromamount(x, j, m, n)}; }), {2});
      break;
    case 4: {
      // Payments of a cent or more on debts the amount fields hold: the
      // final payment lies below R, so that a payment far below the
      // rounding of the debt would leave its existence to the last bit.
      if (!(std::fabs(y) >= 0.01 && std::fabs(x) <= 1e12)) break;
      exactannuities::outcome model = exactannuities::numberofpayments(x, y, j, m);
      if (!model.results.empty()) {
        // Where n lies within 1e-12 of a whole number, k is the model's alone.
        double periods = model.results[0].todouble();
        if (std::fabs(periods - std::round(periods)) <= 1e-12 * std::fabs(periods)) break;
        if (!(std::fabs(periods) < 1e15)) break;
      }
      compare("numberofpayments" + what, model, run([&] {
        an::payments p = an::numberofpayments(x, y, j, m);
        std::vector<double> shownvalues{p.periods, p.full};
        if (p.final) shownvalues.push_back(p.finalpayment);
        return shownvalues;
      }), {4, 0, 2});
      break;
    }
    case 5:
      if (n >= 1 && n <= 100000 && m >= 1) checkrate("rate" + what, x, y, n, m);
      break;
    case 6:
      compare("annuitydue" + what, exactannuities::annuitydue(x, j, m, n), run([&] {
        due::amountandvalue a = due::annuitydue(x, j, m, n);
        return std::vector<double>{a.amount, a.presentvalue};
      }), {2, 2});
      break;
    case 7:
      compare("paymentdue" + what, exactannuities::paymentdue(x, j, m, n),
              run([&] { return std::vector<double>{due::paymentdue(x, j, m, n)}; }), {2});
      break;
    case 8: {
      std::int32_t k = count(in);
      compare("deferred" + what + " " + std::to_string(k), exactannuities::deferred(x, j, m, n, k),
              run([&] { return std::vector<double>{due::deferred(x, j, m, n, k)}; }), {2});
      break;
    }
    case 9: {
      double g = rate(in);
      compare("perpetuities" + what + " " + shown(g), exactannuities::perpetuities(x, j, m, g),
              run([&] {
                due::perpetuity p = due::perpetuities(x, j, m, g);
                return std::vector<double>{p.ordinary, p.due, p.growing};
              }), {2, 2, 2});
      break;
    }
    default: {
      // The five keys: n, PV, PMT or FV from the others.
      exactannuities::timevalue t;
      t.start = in.ConsumeBool();
      t.m = m;
      t.n = in.ConsumeBool() ? static_cast<double>(n) : amount(in);
      t.j = j;
      t.pv = x;
      t.pmt = y;
      t.fv = amount(in);
      an::timevalue p{t.start, t.m, t.n, t.j, t.pv, t.pmt, t.fv};
      static constexpr int unknowns[] = {1, 3, 4, 5};
      int unknown = unknowns[in.ConsumeIntegralInRange<int>(0, 3)];
      compare("timevalue " + std::to_string(unknown) + what + " " + shown(t.n) + " " + shown(t.fv),
              exactannuities::solvetimevalue(unknown, t), run([&] {
                return std::vector<double>{
                    an::solvetimevalue(static_cast<an::unknown>(unknown), p)};
              }), {unknown == 1 ? 4 : 2});
      break;
    }
  }
  return 0;
}
