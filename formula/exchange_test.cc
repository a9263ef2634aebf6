// The exchange rate formulas against the exact model: random inputs over
// the whole domain with a share of edge values (rates of exchange near
// their range's ends, interest rates near -100 % of the term, one day,
// years other than 360 and 365, codes and rates that are no values), each
// result compared in the digits it is shown with (rates of exchange 6
// decimals, amounts 2, yearly rates in per cent 4). A value whose exact
// value lies so near a tie of its last digit that one rounding to a double
// could cross it (10^-14 of it, or 10^-6 of the last digit) is left
// undecided: few are, where the common window of 10^-9 would leave most of
// the rates of exchange, which show 9 digits and more, undecided. A
// failure names the seed and the case; QUANTELO_DIFF_SEED runs another.
#include "formula/exchange.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "console/runerror.h"
#include "formula/percent.h"
#include "testsupport/casescale.h"
#include "testsupport/draws.h"
#include "testsupport/exactexchange.h"
#include "testsupport/programshown.h"
#include "testsupport/seed.h"
#include "testsupport/shownagainstmodel.h"

namespace quantelo {
namespace {

using format = testsupport::shownformat;
using testsupport::describe;
using testsupport::tally;
constexpr format quote{6, 0};
constexpr format amount{2, 0};
constexpr format yearly{4, 2};

// Codes: letters of either case become capitals; any other text is an
// error, and so is the same code twice.
TEST(Exchange, CurrencyCodes) {
  EXPECT_EQ(exchange::currencycode("usd"), "USD");
  EXPECT_EQ(exchange::currencycode("eUr"), "EUR");
  EXPECT_EQ(exchange::currencycode("JPY"), "JPY");
  for (const char* bad : {"", "US", "USDX", "U$D", "12A", "E R", "\xc3\xa9UR", "{a}", "@AZ", "[az"}) {
    SCOPED_TRACE(bad);
    try {
      exchange::currencycode(bad);
      ADD_FAILURE() << "no error";
    } catch (const console::runerror& e) {
      EXPECT_EQ(e.number(), 150);
    }
  }
  EXPECT_THROW(exchange::checkdistinct("USD", "USD"), console::runerror);
  EXPECT_NO_THROW(exchange::checkdistinct("USD", "USE"));
}

class inputs : public testsupport::draws {
 public:
  using draws::draws;

  // A rate of exchange from 0.001 to 10^4, as quoted with 4 to 6 decimals
  // or any double; a few at or below 0.
  double rate() {
    if (chance(0.02)) return chance(0.5) ? 0.0 : -uniform(0, 2);
    double r = std::pow(10.0, uniform(-3, 4));
    if (chance(0.6)) {
      double scale = std::pow(10.0, between(4, 6));
      r = std::fmax(std::round(r * scale), 1) / scale;
    }
    return r;
  }
  // Whole cents or any double up to 10^8; a few negative and a few 0.
  double money() {
    if (chance(0.02)) return 0;
    double a = std::pow(10.0, uniform(-2, 8));
    if (chance(0.6)) a = std::round(a * 100) / 100;
    return chance(0.05) ? -a : a;
  }
  // A yearly rate as typed in per cent: usual ones, tiny ones, negative
  // ones, and ones that bring 1 + i*t/y near or below 0.
  double interest(std::int32_t t, std::int32_t y) {
    double typed = 0;
    double pick = uniform(0, 1);
    if (pick < 0.6) typed = std::round(uniform(0, 20) * 1000) / 1000;
    else if (pick < 0.7) typed = std::pow(10.0, uniform(-10, -2));
    else if (pick < 0.8) typed = -std::round(uniform(0, 10) * 1000) / 1000;
    else if (pick < 0.9 && t > 0 && y > 0) typed = -100.0 * y / t * uniform(0.9, 1.1);
    else typed = uniform(-1000, 1000);
    return percentasfraction(typed);
  }
  std::int32_t days() {
    if (chance(0.02)) return between(-5, 0);
    if (chance(0.05)) return 1;
    return chance(0.2) ? between(1, 3650) : between(1, 400);
  }
  std::int32_t year() {
    if (chance(0.03)) return between(-1, 400);
    return chance(0.5) ? 360 : 365;
  }
};

constexpr int casespercalculation = testsupport::scaledcases(100000);

// The program's results or error against the model's; a value is left
// undecided where the model's value lies within the window above of a tie.
template <class Program>
void compare(const std::string& what, const exactmodel::exchange::results& model,
             const std::vector<format>& formats, Program program, tally& t) {
  auto neartie = [&](std::size_t i, const exactmodel::shownvalue&) {
    return exactmodel::exchange::closetotie(model.values[i].low, formats[i].decimals, formats[i].scale);
  };
  testsupport::compareshown(what, model, formats, program, neartie, t);
}

// Runs one calculation on every case: each gets the case's inputs and the
// text that names it.
template <class Case>
void everycase(Case each) {
  std::uint64_t seed = testsupport::seed();
  tally t;
  for (int c = 0; c < casespercalculation && !testing::Test::HasFatalFailure(); ++c) {
    inputs in(seed, c);
    each(in, "seed " + std::to_string(seed) + " case " + std::to_string(c) + ": ", t);
  }
  // Most values are decided; the forward rates of spots of 10^9 and more,
  // whose 6 decimals pass the digits of a double, are not.
  EXPECT_GT(t.compared, 10 * t.neartie);
  EXPECT_GT(t.domain, 0);
}

TEST(ExchangeDifferential, Conversion) {
  everycase([](inputs& in, const std::string& what, tally& t) {
    double rate = in.rate(), money = in.money();
    compare(what + describe({rate, money}, {}), exactmodel::exchange::convert(rate, money),
            {amount, quote, quote},
            [&] {
              auto r = exchange::convert(rate, money);
              return std::vector<double>{r.amount, rate, r.inverse};
            },
            t);
  });
}

TEST(ExchangeDifferential, CrossRate) {
  everycase([](inputs& in, const std::string& what, tally& t) {
    double ca = in.rate(), cb = in.rate();
    compare(what + describe({ca, cb}, {}), exactmodel::exchange::cross(ca, cb), {quote, quote},
            [&] {
              auto r = exchange::cross(ca, cb);
              return std::vector<double>{r.ab, r.ba};
            },
            t);
  });
}

TEST(ExchangeDifferential, ForwardRate) {
  everycase([](inputs& in, const std::string& what, tally& t) {
    // Now and then a spot rate of 10^9 to 10^13, where F - S shows the
    // digits that near rates would cancel.
    double spot = in.chance(0.1) ? std::round(std::pow(10.0, in.uniform(9, 13)) * 100) / 100 : in.rate();
    std::int32_t days = in.days(), yb = in.year(), yq = in.year();
    double ib = in.interest(days, yb), iq = in.interest(days, yq);
    // The quote's rate near the base's now and then, where F - S nearly
    // vanishes.
    if (in.chance(0.2)) iq = ib * (1 + in.uniform(-1e-9, 1e-9));
    compare(what + describe({spot, ib, iq}, {yb, yq, days}),
            exactmodel::exchange::forward(spot, ib, yb, iq, yq, days), {quote, quote, yearly},
            [&] {
              auto r = exchange::forward(spot, ib, yb, iq, yq, days);
              return std::vector<double>{r.forward, r.difference, r.premium};
            },
            t);
  });
}

TEST(ExchangeDifferential, ForeignDeposit) {
  everycase([](inputs& in, const std::string& what, tally& t) {
    double money = in.money(), spot = in.rate();
    std::int32_t days = in.days(), y = in.year();
    double i = in.interest(days, y);
    // The spot at the end near the one at the start now and then, where
    // the return nearly vanishes.
    double end = in.chance(0.2) ? spot * (1 + in.uniform(-1e-6, 1e-6)) : in.rate();
    compare(what + describe({money, spot, i, end}, {days, y}),
            exactmodel::exchange::deposit(money, spot, i, days, y, end),
            {amount, amount, amount, yearly},
            [&] {
              auto r = exchange::deposit(money, spot, i, days, y, end);
              return std::vector<double>{r.abroad, r.atend, r.home, r.yearly};
            },
            t);
  });
}

}  // namespace
}  // namespace quantelo
