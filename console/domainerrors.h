// The errors of values outside a formula's domain, in the topics that
// --all-topics works out: each condition has a number of its own, which
// the table of run-time errors leaves free, and a message in the style of
// that table. They are raised as every error is (runerror) and reported
// like a bad answer, naming the question whose answer made the values
// impossible.
//
// The numbers are kept in blocks, one per group of topics:
//   50-59  calendar functions and simple discount
//   60-69  compound interest and continuous compounding
//   70-79  annuities
//   113-119 amortization, sinking funds and the schedules
//   120-129  bonds and the general annuity
//   130-139  series of cash flows
//   140-149  reading the series of cash flows
//   150-159  exchange rates and the advanced loans
#pragma once

namespace console {

namespace err {
// Calendar functions and simple discount.
inline constexpr int baddate = 50;
inline constexpr int dateoutofrange = 51;
inline constexpr int yearlength = 52;
inline constexpr int discountexhausted = 53;
inline constexpr int ratebelowminus = 54;
inline constexpr int billterm = 55;
inline constexpr int billprice = 56;
// Compound interest and continuous compounding.
inline constexpr int conversions = 60;
inline constexpr int rateperperiod = 61;
inline constexpr int amountsratio = 62;
inline constexpr int zerorate = 63;
inline constexpr int zeroterm = 64;
// Annuities.
inline constexpr int annuityrate = 70;
inline constexpr int annuityperiods = 71;
inline constexpr int deferment = 72;
inline constexpr int periodsayear = 73;
inline constexpr int neversettled = 74;
inline constexpr int perpetuityrate = 75;
inline constexpr int perpetuitygrowth = 76;
inline constexpr int nounknown = 77;
inline constexpr int unknownchoice = 78;
// Amortization, sinking funds and the schedules.
inline constexpr int scheduleperiods = 113;
inline constexpr int schedulesize = 114;
inline constexpr int scheduleamount = 115;
inline constexpr int splitperiods = 116;
// Bonds and the general annuity.
inline constexpr int couponsayear = 120;
inline constexpr int daybasis = 121;
inline constexpr int settlement = 122;
inline constexpr int simpleyield = 123;
inline constexpr int couponrate = 124;
inline constexpr int redemption = 125;
inline constexpr int paymentsinterm = 126;
// Series of cash flows.
inline constexpr int cashflowrate = 130;
inline constexpr int financerate = 131;
inline constexpr int reinvestmentrate = 132;
// Reading the series of cash flows.
inline constexpr int seriesperiods = 140;
inline constexpr int seriesflows = 141;
// A data file's own faults: its report names the file.
inline constexpr int datefileline = 142;
inline constexpr int flowsfileshort = 143;
// Exchange rates and interest; the loans and the growing annuity of the
// advanced calculations.
inline constexpr int currencycode = 150;
inline constexpr int samecurrency = 151;
inline constexpr int exchangerate = 152;
inline constexpr int yearbasis = 153;
inline constexpr int exchangedays = 154;
inline constexpr int loansize = 155;
inline constexpr int loanfees = 156;
inline constexpr int balloon = 157;
inline constexpr int annuitygrowth = 158;
}  // namespace err

// The message of a domain error, or nullptr for any other number.
const char* domainmessage(int number);

}  // namespace console
