#include "testsupport/exactcalendar.h"

namespace exactmodel::calendar {

std::int64_t julianday(date d) {
  std::int64_t a = (d.month - 14) / 12;  // -1 for January and February, else 0
  return (1461 * (d.year + 4800 + a)) / 4 + (367 * (d.month - 2 - 12 * a)) / 12 -
         (3 * ((d.year + 4900 + a) / 100)) / 4 + d.day - 32075;
}

date dateofjulianday(std::int64_t jd) {
  std::int64_t l = jd + 68569;
  std::int64_t n = 4 * l / 146097;
  l = l - (146097 * n + 3) / 4;
  std::int64_t i = 4000 * (l + 1) / 1461001;
  l = l - 1461 * i / 4 + 31;
  std::int64_t j = 80 * l / 2447;
  std::int64_t day = l - 2447 * j / 80;
  l = j / 11;
  std::int64_t month = j + 2 - 12 * l;
  std::int64_t year = 100 * (n - 49) + i + l;
  return {year, month, day};
}

std::int64_t monthlength(std::int64_t year, std::int64_t month) {
  date next = month == 12 ? date{year + 1, 1, 1} : date{year, month + 1, 1};
  return julianday(next) - julianday({year, month, 1});
}

bool exists(date d) {
  return d.year >= 1 && d.year <= 9999 && d.month >= 1 && d.month <= 12 && d.day >= 1 &&
         d.day <= monthlength(d.year, d.month);
}

// Julian day 0 was a Monday.
int weekday(date d) { return static_cast<int>(julianday(d) % 7); }

counts daysbetween(date first, date second) {
  auto count = [&](std::int64_t d1, std::int64_t d2) {
    return 360 * (second.year - first.year) + 30 * (second.month - first.month) + (d2 - d1);
  };
  auto lastofmonth = [](date d) { return d.day == monthlength(d.year, d.month); };
  auto lastoffebruary = [&](date d) { return d.month == 2 && lastofmonth(d); };
  // The US method: D1 at the end of its month is 30; then D2 = 31 with D1 = 30 is 30.
  auto us = [&](std::int64_t d2) {
    std::int64_t d1 = lastofmonth(first) ? 30 : first.day;
    if (d2 == 31 && d1 == 30) d2 = 30;
    return count(d1, d2);
  };
  std::int64_t siad2 = lastoffebruary(first) && lastoffebruary(second) ? 30 : second.day;
  return {julianday(second) - julianday(first), us(second.day), us(siad2),
          count(first.day > 30 ? 30 : first.day, second.day > 30 ? 30 : second.day)};
}

}  // namespace exactmodel::calendar
