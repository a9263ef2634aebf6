// The formulas of the calendar and simple discount menus against the exact
// models (testsupport/exactcalendar.h, testsupport/exactdiscount.h): the
// same domain error, or every value shown alike (rounded once to its
// decimals) unless the exact value lies within 10^-9 of a tie. Any
// difference aborts.
//
// The bytes give the calculation, then its inputs: dates as day numbers or
// as any year, month and day (which parsedate must refuse where they do
// not exist), reals as raw bits or as whole cents and rates, day counts
// near their range or anywhere.
#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "console/runerror.h"
#include "formula/calendar.h"
#include "formula/discount.h"
#include "fuzz/harness.h"
#include "testsupport/exactcalendar.h"
#include "testsupport/exactdiscount.h"
#include "testsupport/programresults.h"
#include "testsupport/programshown.h"

namespace {

namespace calendar = quantelo::calendar;
namespace discount = quantelo::discount;
namespace model = exactmodel;

double real(FuzzedDataProvider& in) {
  auto kind = in.ConsumeIntegral<std::uint8_t>();
  double x = 0;
  if (kind % 2 == 0) {
    x = std::bit_cast<double>(in.ConsumeIntegral<std::uint64_t>());
  } else {
    x = static_cast<double>(in.ConsumeIntegral<std::int64_t>() >> (kind % 48)) /
        std::pow(10.0, (kind / 2) % 7);
  }
  return std::isfinite(x) ? x : 0;
}

std::int32_t days(FuzzedDataProvider& in) {
  if (in.ConsumeIntegral<std::uint8_t>() < 200) return in.ConsumeIntegralInRange<std::int32_t>(-400, 4000);
  return in.ConsumeIntegral<std::int32_t>();
}

std::string text(const std::string& what, const std::vector<double>& reals,
                 const std::vector<std::int32_t>& ints) {
  std::string s = what;
  char buffer[40];
  for (double r : reals) {
    std::snprintf(buffer, sizeof buffer, " %a", r);
    s += buffer;
  }
  for (std::int32_t i : ints) s += " " + std::to_string(i);
  return s;
}

struct format {
  int decimals;
  int scale;
};

std::string shown(double value, format f) {
  return testsupport::programshown(value, f.decimals, f.scale);
}

template <class Program>
void compare(const std::string& what, const model::discount::results& want,
             const std::vector<format>& formats, Program program) {
  if (want.nearedge) return;
  testsupport::programresults outcome = testsupport::resultsof(program);
  const std::vector<double>& got = outcome.values;
  int error = outcome.error;
  if (error != 0 || want.error != 0) {
    // An arithmetic fault (1, 2, 3) is where the exact value lies beyond
    // the doubles or the model's domain holds; anything else must agree.
    FUZZ_CHECK(error == want.error || (want.error == 0 && error >= 1 && error <= 3),
               what + ": error " + std::to_string(error) + ", model " + std::to_string(want.error));
    return;
  }
  for (std::size_t i = 0; i < formats.size(); ++i) {
    FUZZ_CHECK(std::isfinite(got[i]), what + ": not finite");
    // Shown values of more than 15 significant digits are beyond what a
    // double holds.
    if (std::fabs(got[i]) * std::pow(10.0, formats[i].decimals + formats[i].scale) >= 1e15) continue;
    model::shownvalue expected =
        model::roundedshown(want.values[i], formats[i].decimals, formats[i].scale);
    if (expected.neartie) continue;
    FUZZ_CHECK(shown(got[i], formats[i]) == expected.text,
               what + ", value " + std::to_string(i) + ": " + shown(got[i], formats[i]) +
                   ", model " + expected.text);
  }
}

calendar::date anydate(FuzzedDataProvider& in) {
  if (in.ConsumeBool()) {
    auto n = in.ConsumeIntegralInRange<std::int32_t>(1, calendar::lastday);
    return calendar::dateofday(n);
  }
  return {in.ConsumeIntegralInRange<std::int32_t>(1, 9999), in.ConsumeIntegralInRange<std::int32_t>(1, 12),
          in.ConsumeIntegralInRange<std::int32_t>(1, 31)};
}

model::calendar::date modeldate(calendar::date d) { return {d.year, d.month, d.day}; }

void fuzzcalendar(FuzzedDataProvider& in) {
  calendar::date a = anydate(in);
  calendar::date b = anydate(in);
  // A typed date goes through parsedate, which refuses one that does not exist.
  auto typed = calendar::datetext(a);
  bool exists = model::calendar::exists(modeldate(a));
  try {
    calendar::date parsed = calendar::parsedate({typed.data(), typed.size()});
    FUZZ_CHECK(exists && parsed.year == a.year && parsed.month == a.month && parsed.day == a.day,
               "parsed " + std::string(typed.data(), typed.size()));
  } catch (const console::runerror& e) {
    FUZZ_CHECK(!exists && e.number() == 50, "refused " + std::string(typed.data(), typed.size()));
  }
  if (!exists || !model::calendar::exists(modeldate(b))) return;
  std::string what = std::string(typed.data(), typed.size()) + " " +
                     std::string(calendar::datetext(b).data(), 10);
  model::calendar::counts want = model::calendar::daysbetween(modeldate(a), modeldate(b));
  calendar::daycounts got = calendar::daysbetween(a, b);
  FUZZ_CHECK(got.actual == want.actual && got.us == want.us && got.sia == want.sia &&
                 got.european == want.european,
             "days between " + what);
  FUZZ_CHECK(calendar::weekday(a) == model::calendar::weekday(modeldate(a)), "weekday " + what);
  std::int32_t n = days(in);
  std::int64_t jd = model::calendar::julianday(modeldate(a)) + n;
  std::int64_t first = model::calendar::julianday({1, 1, 1});
  try {
    calendar::date later = calendar::adddays(a, n);
    FUZZ_CHECK(model::calendar::dateofjulianday(jd) == modeldate(later),
               "date after " + std::to_string(n) + " days from " + what);
  } catch (const console::runerror& e) {
    FUZZ_CHECK(e.number() == 51 && (jd < first || jd >= first + calendar::lastday),
               "date after " + std::to_string(n) + " days from " + what);
  }
  std::int32_t months = in.ConsumeIntegral<std::int32_t>() >> in.ConsumeIntegralInRange(0, 31);
  std::int64_t total = std::int64_t{a.year} * 12 + (a.month - 1) + months;
  try {
    calendar::date due = calendar::addmonths(a, months);
    FUZZ_CHECK(total >= 12 && total < 120000 && due.year == total / 12 &&
                   due.month == total % 12 + 1 &&
                   due.day == std::min<std::int64_t>(a.day, model::calendar::monthlength(due.year, due.month)),
               "due date after " + std::to_string(months) + " months from " + what);
  } catch (const console::runerror& e) {
    FUZZ_CHECK(e.number() == 51 && (total < 12 || total >= 120000),
               "due date after " + std::to_string(months) + " months from " + what);
  }
}

constexpr format amount{2, 0};
constexpr format rate{4, 2};

void fuzzdiscount(FuzzedDataProvider& in, int which) {
  double x = real(in);
  double d = real(in);
  std::int32_t t = days(in);
  std::int32_t y = in.ConsumeBool() ? 360 : days(in);
  if (which == 0) {
    compare(text("bank", {x, d}, {t, y}), model::discount::bank(x, d, t, y), {amount, amount}, [&] {
      auto r = discount::bank(x, d, t, y);
      return std::vector<double>{r.discount, r.proceeds};
    });
  } else if (which == 1) {
    compare(text("maturity", {x, d}, {t, y}), model::discount::maturity(x, d, t, y),
            {amount, amount}, [&] {
              auto r = discount::maturity(x, d, t, y);
              return std::vector<double>{r.value, r.discount};
            });
  } else if (which == 2) {
    compare(text("equivalent", {d}, {t, y}), model::discount::equivalent(d, t, y), {rate, rate},
            [&] {
              auto r = discount::equivalent(d, t, y);
              return std::vector<double>{r.interest, r.discount};
            });
  } else if (which == 3) {
    double d2 = real(in);
    std::int32_t t2 = days(in);
    compare(text("note", {x, d, d2}, {t, t2, y}), model::discount::note(x, d, t, d2, t2, y),
            {amount, amount, amount}, [&] {
              auto r = discount::note(x, d, t, d2, t2, y);
              return std::vector<double>{r.maturity, r.discount, r.proceeds};
            });
  } else {
    compare(text("bill", {d}, {t}), model::discount::bill(t, d), {amount, rate, rate}, [&] {
      auto r = discount::bill(t, d);
      return std::vector<double>{r.price, r.moneymarket, r.bondequivalent};
    });
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  auto which = in.ConsumeIntegral<std::uint8_t>() % 6;
  if (which == 5) {
    fuzzcalendar(in);
  } else {
    fuzzdiscount(in, which);
  }
  return 0;
}
