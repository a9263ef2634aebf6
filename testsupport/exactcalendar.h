// An independent model of the calendar functions for tests only: the
// Julian day numbers of Fliegel and Van Flandern (Communications of the
// ACM 11, 1968, p. 657), and the day counts restated from their rules.
#pragma once

#include <cstdint>

namespace exactmodel::calendar {

struct date {
  std::int64_t year, month, day;
  bool operator==(const date&) const = default;
};

std::int64_t julianday(date d);
date dateofjulianday(std::int64_t jd);
bool exists(date d);  // 0001-01-01 to 9999-12-31, and a day of its month
std::int64_t monthlength(std::int64_t year, std::int64_t month);
// 0 for Monday to 6 for Sunday.
int weekday(date d);

struct counts {
  std::int64_t actual, us, sia, european;
};
counts daysbetween(date first, date second);

}  // namespace exactmodel::calendar
