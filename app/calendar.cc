// The calendar menu (topic 1): the days between two dates by four counts,
// the date after a number of days, the day of a date, and the due date of
// a note after a term in months.
#include <array>
#include <string_view>

#include "app/topicmenu.h"
#include "formula/calendar.h"

namespace quantelo::topic {

namespace {

constexpr std::string_view dateprompt = "Date YYYY-MM-DD?: ";
constexpr std::string_view weekdaylabel = "Day of the week:";

void daysbetween(calculation& c) {
  calendar::date first = c.askdate("First date YYYY-MM-DD?: ");
  calendar::date second = c.askdate("Second date YYYY-MM-DD?: ");
  c.results(4);
  calendar::daycounts counts = calendar::daysbetween(first, second);
  c.showcount("Actual days:", counts.actual);
  c.showcount("30/360 days, US:", counts.us);
  c.showcount("30/360 days, SIA:", counts.sia);
  c.showcount("30E/360 days, European:", counts.european);
  c.finish();
}

void dateafterdays(calculation& c) {
  calendar::date start = c.askdate(dateprompt);
  std::int32_t days = c.askcount("Days, negative goes back?: ");
  calendar::date later = calendar::adddays(start, days);
  c.results(2);
  c.showdate("The date is:", later);
  c.showtext(weekdaylabel, calendar::weekdayname(later));
  c.finish();
}

void dayofdate(calculation& c) {
  calendar::date d = c.askdate(dateprompt);
  c.results(3);
  c.showtext(weekdaylabel, calendar::weekdayname(d));
  c.showcount("Day of the year:", calendar::dayofyear(d));
  c.showtext("The year is a:", calendar::isleapyear(d.year) ? "leap year" : "common year");
  c.finish();
}

void duedate(calculation& c) {
  calendar::date start = c.askdate(dateprompt);
  std::int32_t months = c.askcount("Term in months?: ");
  calendar::date due = calendar::addmonths(start, months);
  c.results(2);
  c.showdate("The due date is:", due);
  c.showcount("Exact days of the term:", calendar::daynumber(due) - calendar::daynumber(start));
  c.finish();
}

constexpr std::array<choice, 4> choices = {{
    {"DAYS BETWEEN TWO DATES", "days between two dates", daysbetween},
    {"DATE AFTER A NUMBER OF DAYS", "date after a number of days", dateafterdays},
    {"THE DAY OF A DATE", "the day of a date", dayofdate},
    {"DUE DATE OF A NOTE AFTER MONTHS", "due date of a note", duedate},
}};

constexpr std::array<std::string_view, 15> formulas = {{
    "Dates: YYYY-MM-DD, Gregorian, 0001-01-01 to 9999-12-31",
    "",
    "ActualDays := DayNumber(Second) - DayNumber(First)",
    "Days30/360 := 360*(Y2-Y1) + 30*(M2-M1) + (D2-D1)",
    "  US:  D1 := 30 if D1 ends its month;",
    "       then D2 := 30 if D2 = 31 and D1 = 30",
    "  SIA: D2 := 30 if D1 and D2 both end February;",
    "       then the US rules",
    "  30E/360: D1 := min(D1, 30); D2 := min(D2, 30)",
    "",
    "Date := DateOf(DayNumber(Date) + Days)",
    "",
    "DueDate := the same day, Months later, or the last",
    "           day of that month where it is shorter",
    "TermDays := DayNumber(DueDate) - DayNumber(Date)",
}};

constexpr menu topicmenu = {"calendar menu", "CALENDAR FUNCTIONS", choices, formulas};
static_assert(fits(topicmenu));

}  // namespace

void calendarmenu(const context& c) { runmenu(c, topicmenu); }

}  // namespace quantelo::topic
