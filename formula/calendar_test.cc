// The calendar functions: published examples, the dates that are refused,
// and a differential against the Julian day numbers of the exact model
// over the whole calendar.
#include "formula/calendar.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "console/runerror.h"
#include "testsupport/casescale.h"
#include "testsupport/exactcalendar.h"
#include "testsupport/seed.h"

namespace quantelo {
namespace {

using calendar::date;

std::string text(date d) {
  auto t = calendar::datetext(d);
  return {t.data(), t.size()};
}

int errorof(const std::function<void()>& run) {
  try {
    run();
  } catch (const console::runerror& e) {
    return e.number();
  }
  return 0;
}

struct countcase {
  const char* source;
  const char* first;
  const char* second;
  calendar::daycounts counts;
};

TEST(Calendar, DayCountsOfPublishedExamples) {
  const std::vector<countcase> cases = {
      // A year across a 29 February, where the three 30/360 rules differ.
      {"February ends", "2011-02-28", "2012-02-29", {366, 359, 360, 361}},
      // DAYS360("1998/1/30", "1998/2/1") = 1 (help.fanruan.com, doc-view-1405).
      {"fanruan DAYS360", "1998-01-30", "1998-02-01", {2, 1, 1, 1}},
      // The rules as the OOXML description of DAYS360 (c-rex.net) states them,
      // counted by hand: the US rule makes D2 = 31 after D1 = 30 a 30, the
      // European rule any 31.
      {"OOXML DAYS360 rules", "2011-01-31", "2011-03-31",
       {59, 60, 60, 60}},
      {"OOXML DAYS360 rules", "2011-01-15", "2011-03-31",
       {75, 76, 76, 75}},
      // Backwards, counted by hand: the counts are negative; for SIA both
      // dates end February.
      {"February ends, reversed", "2012-02-29", "2011-02-28", {-366, -362, -360, -361}},
  };
  for (const countcase& c : cases) {
    SCOPED_TRACE(std::string(c.source) + ": " + c.first + " to " + c.second);
    calendar::daycounts got =
        calendar::daysbetween(calendar::parsedate(c.first), calendar::parsedate(c.second));
    EXPECT_EQ(got.actual, c.counts.actual);
    EXPECT_EQ(got.us, c.counts.us);
    EXPECT_EQ(got.sia, c.counts.sia);
    EXPECT_EQ(got.european, c.counts.european);
  }
}

TEST(Calendar, DaysMonthsAndWeekdaysOfPublishedExamples) {
  // Python's datetime documentation: date(2002, 12, 4).weekday() == 2, a
  // Wednesday; January 1 of year 1 has ordinal 1.
  EXPECT_EQ(calendar::weekdayname(calendar::parsedate("2002-12-04")), "Wednesday");
  EXPECT_EQ(calendar::daynumber(calendar::parsedate("0001-01-01")), 1);
  EXPECT_EQ(calendar::weekdayname(calendar::parsedate("0001-01-01")), "Monday");
  // ... and date.max is 9999-12-31, ordinal 3652059.
  EXPECT_EQ(calendar::daynumber(calendar::parsedate("9999-12-31")), 3652059);
  // EDATE (support.microsoft.com, "EDATE function"): 15-Jan-11 plus 1, -1 and
  // 2 months is 15-Feb-11, 15-Dec-10 and 15-Mar-11.
  date start = calendar::parsedate("2011-01-15");
  EXPECT_EQ(text(calendar::addmonths(start, 1)), "2011-02-15");
  EXPECT_EQ(text(calendar::addmonths(start, -1)), "2010-12-15");
  EXPECT_EQ(text(calendar::addmonths(start, 2)), "2011-03-15");
  // A month shorter than the day: its last day.
  EXPECT_EQ(text(calendar::addmonths(calendar::parsedate("2011-01-31"), 1)), "2011-02-28");
  EXPECT_EQ(text(calendar::addmonths(calendar::parsedate("2012-01-31"), 1)), "2012-02-29");
  EXPECT_EQ(calendar::dayofyear(calendar::parsedate("2012-12-31")), 366);
  EXPECT_FALSE(calendar::isleapyear(1900));
  EXPECT_TRUE(calendar::isleapyear(2000));
}

TEST(Calendar, DatesThatAreRefused) {
  for (const char* typed : {"2011-02-29", "1900-02-29", "0000-12-31", "2011-13-01", "2011-00-10",
                            "2011-04-31", "2011-4-30", "20110430", "2011/04/30", "2011-04-30x",
                            "+2011-04-30", "", "10000-01-01", "2011-04-3 "}) {
    SCOPED_TRACE(typed);
    EXPECT_EQ(errorof([&] { calendar::parsedate(typed); }), 50);
  }
  // Blanks around the date are allowed.
  EXPECT_EQ(text(calendar::parsedate("  2000-02-29  ")), "2000-02-29");
  // A result outside the calendar.
  date last = calendar::parsedate("9999-12-31");
  date first = calendar::parsedate("0001-01-01");
  EXPECT_EQ(errorof([&] { calendar::adddays(last, 1); }), 51);
  EXPECT_EQ(errorof([&] { calendar::adddays(first, -1); }), 51);
  EXPECT_EQ(errorof([&] { calendar::adddays(first, 2147483647); }), 51);
  EXPECT_EQ(errorof([&] { calendar::addmonths(last, 1); }), 51);
  EXPECT_EQ(errorof([&] { calendar::addmonths(first, -1); }), 51);
  EXPECT_EQ(errorof([&] { calendar::addmonths(first, -2147483647 - 1); }), 51);
  EXPECT_EQ(text(calendar::adddays(first, 3652058)), "9999-12-31");
  EXPECT_EQ(text(calendar::addmonths(first, 119987)), "9999-12-01");
}

exactmodel::calendar::date modeldate(date d) { return {d.year, d.month, d.day}; }

// Every day of the calendar, the ends of the 4-, 100- and 400-year cycles
// among them: its date is the model's, and its number comes back.
TEST(Calendar, EveryDayNumberAndItsDate) {
  const std::int64_t firstjd = exactmodel::calendar::julianday({1, 1, 1});
  for (std::int32_t n = 1; n <= calendar::lastday; ++n) {
    date d = calendar::dateofday(n);
    ASSERT_TRUE(modeldate(d) == exactmodel::calendar::dateofjulianday(firstjd + n - 1))
        << "day " << n << ": " << text(d);
    ASSERT_EQ(calendar::daynumber(d), n) << text(d);
  }
}

// Random dates over the whole calendar, a share at the ends of months, of
// February and of the calendar.
TEST(Calendar, AgreesWithTheJulianDayNumbers) {
  std::uint64_t seed = testsupport::seed();
  std::mt19937_64 g(seed);
  auto between = [&](std::int64_t lo, std::int64_t hi) {
    return std::uniform_int_distribution<std::int64_t>(lo, hi)(g);
  };
  const std::int64_t firstjd = exactmodel::calendar::julianday({1, 1, 1});
  auto randomdate = [&] {
    std::int64_t jd = firstjd + between(0, calendar::lastday - 1);
    exactmodel::calendar::date m = exactmodel::calendar::dateofjulianday(jd);
    if (between(0, 3) == 0) m.day = exactmodel::calendar::monthlength(m.year, m.month);
    if (between(0, 7) == 0) m.month = 2, m.day = exactmodel::calendar::monthlength(m.year, 2);
    return date{static_cast<std::int32_t>(m.year), static_cast<std::int32_t>(m.month),
                static_cast<std::int32_t>(m.day)};
  };
  for (int i = 0; i < testsupport::scaledcases(100000) && !HasFatalFailure(); ++i) {
    date a = randomdate();
    date b = between(0, 9) == 0 ? date{a.year + 1, a.month, a.day} : randomdate();
    if (b.year > 9999 || b.day > calendar::monthlength(b.year, b.month)) b = a;
    SCOPED_TRACE("seed " + std::to_string(seed) + " case " + std::to_string(i) + ": " + text(a) +
                 " " + text(b));
    exactmodel::calendar::date ma = modeldate(a);
    ASSERT_EQ(calendar::daynumber(a) - 1, exactmodel::calendar::julianday(ma) - firstjd);
    ASSERT_EQ(calendar::weekday(a), exactmodel::calendar::weekday(ma));
    ASSERT_EQ(calendar::dayofyear(a),
              exactmodel::calendar::julianday(ma) -
                  exactmodel::calendar::julianday({ma.year, 1, 1}) + 1);
    ASSERT_EQ(calendar::isleapyear(a.year), exactmodel::calendar::monthlength(ma.year, 2) == 29);
    ASSERT_EQ(calendar::parsedate(text(a)).day, a.day);

    exactmodel::calendar::counts want = exactmodel::calendar::daysbetween(ma, modeldate(b));
    calendar::daycounts got = calendar::daysbetween(a, b);
    ASSERT_EQ(got.actual, want.actual);
    ASSERT_EQ(got.us, want.us);
    ASSERT_EQ(got.sia, want.sia);
    ASSERT_EQ(got.european, want.european);

    auto days = static_cast<std::int32_t>(between(-4000000, 4000000));
    std::int64_t jd = exactmodel::calendar::julianday(ma) + days;
    exactmodel::calendar::date later = exactmodel::calendar::dateofjulianday(jd);
    bool inside = jd >= firstjd && jd < firstjd + calendar::lastday;
    int error = errorof([&] {
      date d = calendar::adddays(a, days);
      ASSERT_TRUE(modeldate(d) == later);
    });
    ASSERT_EQ(error, inside ? 0 : 51);

    auto months = static_cast<std::int32_t>(between(-130000, 130000));
    std::int64_t total = ma.year * 12 + (ma.month - 1) + months;
    exactmodel::calendar::date due{total / 12, total % 12 + 1, 1};
    bool dueinside = total >= 12 && total < 120000;
    if (dueinside) due.day = std::min(ma.day, exactmodel::calendar::monthlength(due.year, due.month));
    error = errorof([&] {
      date d = calendar::addmonths(a, months);
      ASSERT_TRUE(modeldate(d) == due);
    });
    ASSERT_EQ(error, dueinside ? 0 : 51);
  }
}

}  // namespace
}  // namespace quantelo
