#include "console/domainerrors.h"

namespace console {

namespace {

struct domainerror {
  int number;
  const char* message;
};

// One row per condition, in the order of the numbers.
constexpr domainerror domainerrors[] = {
    {err::baddate, "Date:  not a date YYYY-MM-DD from 0001-01-01 to 9999-12-31."},
    {err::dateoutofrange, "Date:  the result lies outside 0001-01-01 to 9999-12-31."},
    {err::yearlength, "Days in year:  the year length is zero or negative."},
    {err::discountexhausted, "Discount:  d*t/y is 1 or more; the proceeds are nothing."},
    {err::ratebelowminus, "Rate:  1 + i*t/y is zero or negative."},
    {err::billterm, "Treasury bill:  the days to maturity are not 1 to 365."},
    {err::billprice, "Treasury bill:  d*t/360 is 1 or more; the price is nothing."},
    {err::conversions, "Conversions a year:  fewer than 1."},
    {err::rateperperiod, "Rate per period:  j/m is -100 per cent or less."},
    {err::amountsratio, "Amounts:  S/P is not above zero."},
    {err::zerorate, "Rate:  zero; P never grows to S."},
    {err::zeroterm, "Term:  zero years; no rate makes P grow to S."},
    {err::annuityrate, "Rate:  the rate per period is -100 per cent or less."},
    {err::annuityperiods, "Periods:  the number of periods is zero or negative."},
    {err::deferment, "Deferment:  the periods of deferment are negative."},
    {err::periodsayear, "Periods a year:  the number is zero or negative."},
    {err::neversettled, "Payment:  it never settles the debt (A*i >= R, or A or R not above 0)."},
    {err::perpetuityrate, "Perpetuity:  the rate per period is zero or negative."},
    {err::perpetuitygrowth, "Growing perpetuity:  the growth is at or above the rate."},
    {err::nounknown, "Time value:  no value of the unknown solves the equation."},
    {err::unknownchoice, "Time value:  the unknown is not 1 to 5."},
    {err::scheduleperiods, "Schedule:  the number of periods is not 1 to 9999."},
    {err::schedulesize, "Schedule:  the debt or the amount is not above 0.00."},
    {err::scheduleamount, "Schedule:  an amount or a total reaches 10^15."},
    {err::splitperiods, "Periods:  not 1 <= k1 <= k2 <= n."},
    {err::couponsayear, "Coupons a year:  not 1, 2 or 4."},
    {err::daybasis, "Day count basis:  not 0 to 4."},
    {err::settlement, "Settlement:  on or after the maturity date."},
    {err::simpleyield, "Yield:  1 + w*y/m is zero or negative in the last coupon period."},
    {err::couponrate, "Coupon rate:  negative."},
    {err::redemption, "Redemption:  zero or negative."},
    {err::paymentsinterm, "Term:  p*t is not a whole number of payments, 1 or more."},
    {err::cashflowrate, "Rate:  at or below -100 %."},
    {err::financerate, "Finance rate:  at or below -100 %."},
    {err::reinvestmentrate, "Reinvestment rate:  at or below -100 %."},
    {err::seriesperiods, "Periods:  the series has not 1 to 9998 periods (2 to 9999 flows)."},
    {err::seriesflows, "Flows:  the number of flows is not 1 to 9999."},
    {err::datefileline, "Dates file:  a line is not a date YYYY-MM-DD from 0001-01-01 to 9999-12-31."},
    {err::flowsfileshort, "Flows file:  one flow only; a series has 2 to 9999 flows."},
    {err::currencycode, "Currency code:  not three letters."},
    {err::samecurrency, "Currency codes:  the same code twice."},
    {err::exchangerate, "Exchange rate:  zero or negative."},
    {err::yearbasis, "Year:  not 360 or 365 days."},
    {err::exchangedays, "Days:  zero or negative."},
    {err::loansize, "Loan:  not above 0.00."},
    {err::loanfees, "Fees:  negative, or not below the loan."},
    {err::balloon, "Balloon:  negative, or B*v^n not below the loan."},
    {err::annuitygrowth, "Growth:  -100 per cent or less a period."},
};

}  // namespace

const char* domainmessage(int number) {
  for (const domainerror& e : domainerrors)
    if (e.number == number) return e.message;
  return nullptr;
}

}  // namespace console
