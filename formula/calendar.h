// Calendar functions: dates of the proleptic Gregorian calendar from
// 0001-01-01 to 9999-12-31, computed in whole numbers on day numbers (the
// days from a fixed epoch), with no library date type, time zone or
// locale. A value outside the calendar ends the run with its report.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace quantelo::calendar {

struct date {
  std::int32_t year;
  std::int32_t month;  // 1 to 12
  std::int32_t day;    // 1 to the month's length
};

// 0001-01-01 is day 1 (a Monday), 9999-12-31 is lastday.
inline constexpr std::int32_t lastday = 3652059;

bool isleapyear(std::int32_t year);
std::int32_t monthlength(std::int32_t year, std::int32_t month);

std::int32_t daynumber(date d);
// The date of day number n, 1 to lastday.
date dateofday(std::int32_t n);

// The date written as YYYY-MM-DD, blanks around it allowed; none for
// anything else and for a date that does not exist.
std::optional<date> readdate(std::string_view text);
// The same for a typed answer: anything else is error baddate.
date parsedate(std::string_view text);
// YYYY-MM-DD.
std::array<char, 10> datetext(date d);

// 0 for Monday to 6 for Sunday, and its name in English.
std::int32_t weekday(date d);
std::string_view weekdayname(date d);
// 1 to 366.
std::int32_t dayofyear(date d);

// The four counts of days from first to second: the actual days and the
// three 30/360 counts, each 360(Y2 - Y1) + 30(M2 - M1) + (D2 - D1) after
// its rule has adjusted D1 and D2.
struct daycounts {
  std::int32_t actual;
  std::int32_t us;        // D1 = 30 at a month's end; then D2 = 30 where D2 = 31 and D1 = 30
  std::int32_t sia;       // D2 = 30 where both are the end of February; then the US rules
  std::int32_t european;  // D1 = min(D1, 30), D2 = min(D2, 30)
};
daycounts daysbetween(date first, date second);

// The date days after d (before it for days below 0); a date outside the
// calendar is error dateoutofrange.
date adddays(date d, std::int32_t days);

// The due date of a note of a term of months from d: the same day of the
// month, or the month's last day where that month is shorter; a date
// outside the calendar is error dateoutofrange.
date addmonths(date d, std::int32_t months);

}  // namespace quantelo::calendar
