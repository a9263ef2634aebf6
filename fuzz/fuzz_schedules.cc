// The amortization and sinking fund schedules against the exact model
// (testsupport/exactschedules.h): every row, or the same error. Before
// them, whole cents of a product b*x/m against GMP's exact rational. A case
// whose exact payment lies within 1e-9 of a half cent is left out. Any
// difference aborts.
//
// The bytes give what is checked, then the amount (raw bits or whole
// cents), the rate (raw bits or a per cent with up to three decimals), the
// payments a year and the periods.
#include <fuzzer/FuzzedDataProvider.h>

#include <gmpxx.h>

#include <bit>
#include <cfloat>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "console/cents.h"
#include "console/runerror.h"
#include "formula/amortization.h"
#include "formula/annuities.h"
#include "fuzz/harness.h"
#include "testsupport/exactmodel.h"
#include "testsupport/exactschedules.h"

namespace {

namespace amortization = quantelo::amortization;
namespace schedule = quantelo::schedule;
namespace annuities = quantelo::annuities;

double flushed(double x) { return std::isfinite(x) && std::fabs(x) >= DBL_MIN ? x : 0; }

double amount(FuzzedDataProvider& in) {
  auto kind = in.ConsumeIntegral<std::uint8_t>();
  if (kind % 4 == 0) return flushed(std::bit_cast<double>(in.ConsumeIntegral<std::uint64_t>()));
  return static_cast<double>(in.ConsumeIntegral<std::int64_t>() >> (kind % 56)) / 100;
}

double rate(FuzzedDataProvider& in) {
  auto kind = in.ConsumeIntegral<std::uint8_t>();
  if (kind % 8 == 0) return flushed(std::bit_cast<double>(in.ConsumeIntegral<std::uint64_t>()));
  double percent = static_cast<double>(in.ConsumeIntegral<std::int32_t>() >> (kind % 24)) / 1000;
  return exactmodel::rate_of_interest(percent).value;
}

[[noreturn]] void differs(const std::string& what) { fuzzsupport::broken(what); }

void products(FuzzedDataProvider& in) {
  auto b = in.ConsumeIntegralInRange<std::int64_t>(-99'999'999'999'999'999, 99'999'999'999'999'999);
  double x = flushed(std::bit_cast<double>(in.ConsumeIntegral<std::uint64_t>()));
  auto m = in.ConsumeIntegralInRange<std::int32_t>(1, 1000000);
  exactmodel::rational v = exactmodel::rational(mpz_class(std::to_string(b))) * exactmodel::exact(x) / m;
  exactmodel::rational shifted = abs(v) + exactmodel::rational(1, 2);
  mpz_class whole;
  mpz_fdiv_q(whole.get_mpz_t(), shifted.get_num_mpz_t(), shifted.get_den_mpz_t());
  bool beyond = whole >= mpz_class("100000000000000000");
  if (sgn(v) < 0) whole = -whole;
  try {
    std::int64_t got = console::cents::roundedproduct(b, x, m);
    if (beyond || std::to_string(got) != whole.get_str()) differs("a rounded product differs");
  } catch (const console::runerror&) {
    if (!beyond) differs("a rounded product reported beyond the limit");
  }
}

// The model's schedule, from the program's payment where the exact one's
// cent is open (after checking that it lies next to the exact value).
template <class Model>
exactschedules::schedule modelfor(Model model, std::int64_t programlevel) {
  exactschedules::schedule exact = model(nullptr);
  if (!exact.undecided) return exact;
  if (std::fabs(static_cast<double>(programlevel) - exact.exactcents) >
      std::max(1.0, 1e-9 * std::fabs(exact.exactcents)))
    differs("the payment is far from the exact one");
  return model(&programlevel);
}

template <class Rows, class Model>
void comparerows(const amortization::term& t, Model exact) {
  std::int64_t level = 0;
  bool made = false;
  try {
    Rows rows(t);
    if constexpr (requires { rows.payment(); }) level = rows.payment();
    else level = rows.deposit();
    made = true;
  } catch (const console::runerror&) {
  }
  exactschedules::schedule model = exact(nullptr);
  if (model.undecided && !made) return;
  if (made) model = modelfor(exact, level);
  int error = 0;
  std::size_t k = 0;
  try {
    amortization::checksize(t.amount);
    annuities::checkperiodsayear(t.m);
    annuities::checkrate(t.j, t.m);
    amortization::checkperiods(t.n);
    Rows rows(t);
    schedule::row r{};
    while (rows.next(r)) {
      if (model.error == 0 &&
          (k >= model.rows.size() || model.rows[k].cents != r.cents || model.rows[k].period != r.period))
        differs("a row differs");
      ++k;
    }
  } catch (const console::runerror& e) {
    error = e.number();
  }
  if (error != model.error)
    differs("the error differs: " + std::to_string(error) + " against the model's " +
            std::to_string(model.error) + " for " + std::to_string(t.amount) + ", j " +
            std::to_string(t.j) + ", m " + std::to_string(t.m) + ", n " + std::to_string(t.n));
  if (error == 0 && k != model.rows.size()) differs("the number of rows differs");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  auto what = in.ConsumeIntegral<std::uint8_t>();
  if (what % 3 == 0) {
    products(in);
    return 0;
  }
  amortization::term t{};
  t.amount = amount(in);
  t.j = rate(in);
  t.m = in.ConsumeIntegral<std::uint8_t>() < 240 ? in.ConsumeIntegralInRange<std::int32_t>(-1, 400)
                                                 : in.ConsumeIntegral<std::int32_t>();
  auto longest = in.ConsumeIntegral<std::uint8_t>();
  t.n = longest < 255 ? in.ConsumeIntegralInRange<std::int32_t>(-1, 40)
                      : in.ConsumeIntegralInRange<std::int32_t>(-1, 10000);
  if (what % 3 == 1) {
    comparerows<amortization::amortizationrows>(t, [&](const std::int64_t* given) {
      return exactschedules::amortization(t.amount, t.j, t.m, t.n, 0, given);
    });
  } else {
    comparerows<amortization::sinkingfundrows>(t, [&](const std::int64_t* given) {
      return exactschedules::sinkingfund(t.amount, t.j, t.m, t.n, given);
    });
  }
  return 0;
}
