#include "formula/calendar.h"

#include "console/domainerrors.h"
#include "console/runerror.h"

namespace quantelo::calendar {

namespace {

constexpr std::int32_t daysin400years = 146097;
constexpr std::int32_t daysin100years = 36524;
constexpr std::int32_t daysin4years = 1461;

// The days of the year before the first of each month, in a common year.
constexpr std::int32_t daysbefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

constexpr std::string_view weekdays[7] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                          "Friday", "Saturday", "Sunday"};

[[noreturn]] void outofcalendar() { throw console::runerror(console::err::dateoutofrange); }

date checkedday(std::int64_t n) {
  if (n < 1 || n > lastday) outofcalendar();
  return dateofday(static_cast<std::int32_t>(n));
}

bool digits(std::string_view text) {
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

std::int32_t number(std::string_view text) {
  std::int32_t n = 0;
  for (char c : text) n = n * 10 + (c - '0');
  return n;
}

void twodigits(char* out, std::int32_t n) {
  out[0] = static_cast<char>('0' + n / 10);
  out[1] = static_cast<char>('0' + n % 10);
}

bool monthend(date d) { return d.day == monthlength(d.year, d.month); }

bool februaryend(date d) { return d.month == 2 && monthend(d); }

std::int32_t thirty360(date first, std::int32_t d1, date second, std::int32_t d2) {
  return 360 * (second.year - first.year) + 30 * (second.month - first.month) + (d2 - d1);
}

}  // namespace

bool isleapyear(std::int32_t year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

std::int32_t monthlength(std::int32_t year, std::int32_t month) {
  constexpr std::int32_t lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isleapyear(year) ? 29 : lengths[month - 1];
}

std::int32_t daynumber(date d) {
  std::int32_t before = d.year - 1;
  std::int32_t leapday = d.month > 2 && isleapyear(d.year) ? 1 : 0;
  return 365 * before + before / 4 - before / 100 + before / 400 + daysbefore[d.month - 1] +
         leapday + d.day;
}

date dateofday(std::int32_t n) {
  std::int32_t rest = n - 1;
  std::int32_t cycles400 = rest / daysin400years;
  rest %= daysin400years;
  // The last day of a 400-year cycle and of a 4-year cycle belongs to the
  // long year at their ends.
  std::int32_t centuries = rest / daysin100years < 3 ? rest / daysin100years : 3;
  rest -= centuries * daysin100years;
  std::int32_t cycles4 = rest / daysin4years;
  rest %= daysin4years;
  std::int32_t years = rest / 365 < 3 ? rest / 365 : 3;
  rest -= years * 365;
  std::int32_t year = 400 * cycles400 + 100 * centuries + 4 * cycles4 + years + 1;
  std::int32_t month = 1;
  while (month < 12 && rest >= daysbefore[month] + (month >= 2 && isleapyear(year) ? 1 : 0))
    ++month;
  std::int32_t leapday = month > 2 && isleapyear(year) ? 1 : 0;
  return {year, month, rest - daysbefore[month - 1] - leapday + 1};
}

std::optional<date> readdate(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  std::size_t last = text.find_last_not_of(' ');
  std::string_view typed = first == std::string_view::npos ? std::string_view{}
                                                           : text.substr(first, last + 1 - first);
  if (typed.size() != 10 || typed[4] != '-' || typed[7] != '-' || !digits(typed.substr(0, 4)) ||
      !digits(typed.substr(5, 2)) || !digits(typed.substr(8, 2)))
    return std::nullopt;
  date d{number(typed.substr(0, 4)), number(typed.substr(5, 2)), number(typed.substr(8, 2))};
  if (d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1 ||
      d.day > monthlength(d.year, d.month))
    return std::nullopt;
  return d;
}

date parsedate(std::string_view text) {
  std::optional<date> d = readdate(text);
  if (!d) throw console::runerror(console::err::baddate);
  return *d;
}

std::array<char, 10> datetext(date d) {
  std::array<char, 10> text{};
  twodigits(text.data(), d.year / 100);
  twodigits(text.data() + 2, d.year % 100);
  text[4] = '-';
  twodigits(text.data() + 5, d.month);
  text[7] = '-';
  twodigits(text.data() + 8, d.day);
  return text;
}

std::int32_t weekday(date d) { return (daynumber(d) - 1) % 7; }

std::string_view weekdayname(date d) { return weekdays[weekday(d)]; }

std::int32_t dayofyear(date d) { return daynumber(d) - daynumber({d.year, 1, 1}) + 1; }

daycounts daysbetween(date first, date second) {
  daycounts counts{};
  counts.actual = daynumber(second) - daynumber(first);
  std::int32_t d1 = monthend(first) ? 30 : first.day;
  std::int32_t d2 = second.day == 31 && d1 == 30 ? 30 : second.day;
  counts.us = thirty360(first, d1, second, d2);
  std::int32_t sd2 = februaryend(first) && februaryend(second) ? 30 : second.day;
  std::int32_t sd1 = monthend(first) ? 30 : first.day;
  if (sd2 == 31 && sd1 == 30) sd2 = 30;
  counts.sia = thirty360(first, sd1, second, sd2);
  counts.european = thirty360(first, first.day < 30 ? first.day : 30, second,
                              second.day < 30 ? second.day : 30);
  return counts;
}

date adddays(date d, std::int32_t days) {
  return checkedday(std::int64_t{daynumber(d)} + days);
}

date addmonths(date d, std::int32_t months) {
  std::int64_t total = std::int64_t{d.year} * 12 + (d.month - 1) + months;
  if (total < 12 || total >= 10000 * 12) outofcalendar();
  auto year = static_cast<std::int32_t>(total / 12);
  auto month = static_cast<std::int32_t>(total % 12) + 1;
  std::int32_t length = monthlength(year, month);
  return {year, month, d.day < length ? d.day : length};
}

}  // namespace quantelo::calendar
