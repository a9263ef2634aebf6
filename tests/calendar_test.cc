// Whole-program sessions in the calendar menu (topic 1, --all-topics):
// each calculation's questions, rows and fields, and the answers that end
// the run. Expected values are published examples or the exact model's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screenbytes.h"
#include "session.h"
#include "testsupport/exactcalendar.h"
#include "topicscreen.h"

namespace {

using namespace screenbytes;
using topicscreen::calc;

const topicscreen::topicmenu calendar = {1,
                                         "CALENDAR FUNCTIONS",
                                         {"DAYS BETWEEN TWO DATES", "DATE AFTER A NUMBER OF DAYS",
                                          "THE DAY OF A DATE", "DUE DATE OF A NOTE AFTER MONTHS"}};

const std::vector<std::string> betweenprompts = {"First date YYYY-MM-DD?: ",
                                                 "Second date YYYY-MM-DD?: "};
const std::vector<std::string> afterprompts = {"Date YYYY-MM-DD?: ", "Days, negative goes back?: "};
const std::vector<std::string> dayprompts = {"Date YYYY-MM-DD?: "};
const std::vector<std::string> dueprompts = {"Date YYYY-MM-DD?: ", "Term in months?: "};

// The day of the week by the exact model (Julian day numbers).
std::string weekday(std::int64_t y, std::int64_t m, std::int64_t d) {
  static const char* const names[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                      "Friday", "Saturday", "Sunday"};
  return names[exactmodel::calendar::weekday({y, m, d})];
}

using topicscreen::resultcase;

class CalendarResult : public testing::TestWithParam<resultcase> {};

TEST_P(CalendarResult, ShowsTheResultsThenTheMenuAgain) {
  topicscreen::expectresult(calendar, GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, CalendarResult,
    testing::Values(
        // Across a 29 February: 359, 360 and 361 by the three 30/360 rules.
        resultcase{"days_between_over_a_leap_day",
                   1,
                   {"2011-02-28", "2012-02-29"},
                   {betweenprompts,
                    {{"Actual days:", "366"},
                     {"30/360 days, US:", "359"},
                     {"30/360 days, SIA:", "360"},
                     {"30E/360 days, European:", "361"}}}},
        // DAYS360("1998/1/30", "1998/2/1") = 1 (help.fanruan.com); blanks
        // around a date are allowed.
        resultcase{"days_between_across_a_month_end",
                   1,
                   {"  1998-01-30", "1998-02-01  "},
                   {betweenprompts,
                    {{"Actual days:", "2"},
                     {"30/360 days, US:", "1"},
                     {"30/360 days, SIA:", "1"},
                     {"30E/360 days, European:", "1"}}}},
        // date(2002, 12, 4) is a Wednesday (Python's datetime documentation).
        resultcase{"date_after_no_days",
                   2,
                   {"2002-12-04", "0"},
                   {afterprompts, {{"The date is:", "2002-12-04"}, {"Day of the week:", "Wednesday"}}}},
        resultcase{"date_back_to_the_first_day",
                   2,
                   {"2002-12-04", "-731187"},
                   {afterprompts, {{"The date is:", "0001-01-01"}, {"Day of the week:", "Monday"}}}},
        resultcase{"date_to_the_last_day",
                   2,
                   {"0001-01-01", "3652058"},
                   {afterprompts,
                    {{"The date is:", "9999-12-31"}, {"Day of the week:", weekday(9999, 12, 31)}}}},
        resultcase{"day_of_a_date",
                   3,
                   {"2002-12-04"},
                   {dayprompts,
                    {{"Day of the week:", "Wednesday"},
                     {"Day of the year:", "338"},
                     {"The year is a:", "common year"}}}},
        resultcase{"day_of_a_leap_year_end",
                   3,
                   {"2000-12-31"},
                   {dayprompts,
                    {{"Day of the week:", weekday(2000, 12, 31)},
                     {"Day of the year:", "366"},
                     {"The year is a:", "leap year"}}}},
        // EDATE(15-Jan-11, 1) is 15-Feb-11 (support.microsoft.com, EDATE).
        resultcase{"due_date_a_month_later",
                   4,
                   {"2011-01-15", "1"},
                   {dueprompts, {{"The due date is:", "2011-02-15"}, {"Exact days of the term:", "31"}}}},
        // The last day of a shorter month.
        resultcase{"due_date_at_the_end_of_february",
                   4,
                   {"2012-01-31", "1"},
                   {dueprompts, {{"The due date is:", "2012-02-29"}, {"Exact days of the term:", "29"}}}},
        resultcase{"due_date_backwards",
                   4,
                   {"2011-01-15", "-1"},
                   {dueprompts,
                    {{"The due date is:", "2010-12-15"}, {"Exact days of the term:", "-31"}}}}),
    session::byname());

// An answer that ends the run, with the bytes up to its question and the
// report that names the menu and that question.
using topicscreen::errorcase;

class CalendarError : public testing::TestWithParam<errorcase> {};

TEST_P(CalendarError, EndsTheRunWithAReport) {
  topicscreen::expectendsat(calendar, "calendar menu", GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, CalendarError,
    testing::Values(
        errorcase{"no_such_day", 1, {"2011-02-29"}, {betweenprompts[0]}, 50},
        errorcase{"wrong_form", 1, {"2011-02-28", "28.02.2011"}, betweenprompts, 50},
        errorcase{"year_zero", 3, {"0000-01-01"}, dayprompts, 50},
        errorcase{"empty_answer", 4, {""}, {dueprompts[0]}, 50},
        errorcase{"after_the_last_day", 2, {"9999-12-31", "1"}, afterprompts, 51},
        errorcase{"before_the_first_day", 2, {"0001-01-01", "-1"}, afterprompts, 51},
        errorcase{"due_beyond_the_calendar", 4, {"9999-12-01", "1"}, dueprompts, 51}),
    session::byname());

// A count that is not a number is reported as in topics 2 and 4.
TEST(Calendar, DaysThatAreNoNumber) {
  session::outcome o = topicscreen::run("1\n2\n2002-12-04\nmany\n");
  session::expectreport(o, {88, "sysin", {"calendar menu, question \"" + afterprompts[1] + "\""}});
}

}  // namespace
