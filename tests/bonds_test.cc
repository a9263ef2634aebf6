// Sessions of the bonds menu (topic 9) and the general annuity menu (topic
// 11) through the real program with --all-topics: the dialogue order, the
// rows, the colours and the result fields of every calculation, the
// no-rate notice, and one row per domain error. The expected values are
// published worked examples (the source is named in each row) or, where a
// row says "exact", the exact model's value rounded to the decimals shown.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "screenbytes.h"
#include "session.h"
#include "testsupport/exactbonds.h"
#include "testsupport/scratchfolder.h"
#include "topicscreen.h"

namespace {

using exactbonds::real;
using topicscreen::result;

const topicscreen::topicmenu bonds = {9,
                                      "BONDS",
                                      {"PRICE ON A COUPON DATE", "PRICE BETWEEN COUPON DATES",
                                       "YIELD FROM A PRICE", "PREMIUM OR DISCOUNT SCHEDULE"}};
const topicscreen::topicmenu general = {
    11,
    "ANNUITY CERTAIN, GENERAL CASE",
    {"AMOUNT AND PRESENT VALUE", "PAYMENT FROM A PRESENT VALUE", "PAYMENT FROM AN AMOUNT"}};

const std::string face = "Face value?: ";
const std::string redemption = "Redemption value?: ";
const std::string coupon = "Coupon rate, per cent a year?: ";
const std::string yield = "Yield, per cent a year?: ";
const std::string couponsayear = "Coupons a year?: ";
const std::string couponsleft = "Coupons left?: ";
const std::string settlement = "Settlement date?: ";
const std::string maturity = "Maturity date?: ";
const std::string per100 = "Redemption per 100?: ";
const std::string frequency = "Coupons a year, 1, 2 or 4?: ";
const std::string basis = "Day count basis, 0 to 4?: ";
const std::string price = "Clean price per 100?: ";
const std::vector<std::string> securityprompts = {settlement, maturity,  coupon, yield,
                                                  per100,     frequency, basis};
const std::vector<std::string> yieldprompts = {settlement, maturity,  coupon, price,
                                               per100,     frequency, basis};

const std::string payment = "Payment per period?: ";
const std::string rate = "Nominal rate, per cent a year?: ";
const std::string conversions = "Conversions a year?: ";
const std::string payments = "Payments a year?: ";
const std::string term = "Term in years?: ";

// A rate typed in per cent as the program holds it.
double fraction(double percent) { return percent * 0.01; }

// The exact value with the given decimals, halves away from zero.
std::string shown(const real& exact, int decimals) {
  real scaled = exact * real(std::pow(10.0, decimals));
  mpfr_round(scaled.get(), scaled.get());
  char text[80];
  mpfr_snprintf(text, sizeof text, "%.*Rf", decimals,
                (scaled / real(std::pow(10.0, decimals))).get());
  return text;
}

exactbonds::security security(exactbonds::date s, exactbonds::date m, double couponpercent, int f,
                              int b) {
  return {s, m, fraction(couponpercent), 100, f, b};
}

std::vector<topicscreen::resultcase> bondcases() {
  exactbonds::price msprice = exactbonds::pricebetweencoupons(
      security({2008, 2, 15}, {2017, 11, 15}, 5.75, 2, 0), fraction(6.5));
  exactbonds::price duration =
      exactbonds::pricebetweencoupons(security({2018, 7, 1}, {2048, 1, 1}, 8, 2, 1), fraction(9));
  exactbonds::couponprice below =
      exactbonds::priceoncoupondate(1000, 1000, fraction(6), fraction(8), 2, 20);
  return {
      // indextestingapp.uonbi.ac.ke/preguntia/21045946: 1000, 10 % paid
      // semiannually, a yield of 8 %, 10 years: 1,135.90.
      {"Premium",
       1,
       {"1000", "1000", "10", "8", "2", "20"},
       {{face, redemption, coupon, yield, couponsayear, couponsleft},
        {{"Price:", "1135.90"}, {"Premium:", "135.90"}}}},
      {"AtPar",
       1,
       {"1000", "1000", "10", "10", "2", "20"},
       {{face, redemption, coupon, yield, couponsayear, couponsleft},
        {{"Price:", "1000.00"}, {"At par:", "0.00"}}}},
      // Exact: a yield above the coupon.
      {"Discount",
       1,
       {"1000", "1000", "6", "8", "2", "20"},
       {{face, redemption, coupon, yield, couponsayear, couponsleft},
        {{"Price:", shown(below.price, 2)}, {"Discount:", shown(below.difference, 2)}}}},
      // The PRICE example of the spreadsheet's reference page
      // (support.microsoft.com): 94.63436; the other rows exact.
      {"BetweenCouponDates",
       2,
       {"2008-02-15", "2017-11-15", "5.75", "6.5", "100", "2", "0"},
       {securityprompts,
        {{"Clean price:", "94.63"},
         {"Accrued interest:", shown(msprice.accrued, 2)},
         {"Dirty price:", shown(msprice.dirty, 2)},
         {"Macaulay duration, years:", shown(msprice.macaulay, 4)},
         {"Modified duration:", shown(msprice.modified, 4)}}}},
      // The DURATION example of the same reference: 10.9191453 years.
      {"Duration",
       2,
       {"2018-07-01", "2048-01-01", "8", "9", "100", "2", "1"},
       {securityprompts,
        {{"Clean price:", shown(duration.clean, 2)},
         {"Accrued interest:", "0.00"},
         {"Dirty price:", shown(duration.dirty, 2)},
         {"Macaulay duration, years:", "10.9191"},
         {"Modified duration:", shown(duration.modified, 4)}}}},
      // The YIELD example of the same reference: 95.04287 gives 6.5 %.
      {"Yield",
       3,
       {"2008-02-15", "2016-11-15", "5.75", "95.04287", "100", "2", "0"},
       {yieldprompts,
        {{"Yield to maturity:", "6.5000"},
         {"Current yield:", shown(real(fraction(5.75)) * real(10000.0) / real(95.04287), 4)}}}},
  };
}

std::vector<topicscreen::resultcase> generalcases() {
  exactbonds::generalterms monthly{fraction(3), 12, 12, 5};
  exactbonds::generalvalues v = exactbonds::amountandvalue(3000, monthly);
  exactbonds::generalterms mortgage{fraction(5), 2, 12, 25};
  exactbonds::generalterms debt{fraction(6), 2, 12, 25};
  exactbonds::generalpayments fromamount =
      exactbonds::paymentsfromamount(10000, {fraction(8), 4, 12, 3});
  return {
      // tutorsglobe.com 52320452: 3,000 a month for five years at 3 %
      // convertible monthly: a present value of 166,957.07; the rest exact.
      {"AmountAndPresentValue",
       1,
       {"3000", "3", "12", "12", "5"},
       {{payment, rate, conversions, payments, term},
        {{"Rate per payment period:", "0.2500"},
         {"Amount, ordinary annuity:", shown(v.amount, 2)},
         {"Present value, ordinary:", "166957.07"},
         {"Amount, annuity due:", shown(v.amountdue, 2)},
         {"Present value, due:", shown(v.valuedue, 2)}}}},
      // web2.0calc.com: 100,000 over 25 years at 5 % compounded
      // semiannually, paid at the start of each month: 579.22.
      {"PaymentDue",
       2,
       {"100000", "5", "2", "12", "25"},
       {{"Present value?: ", rate, conversions, payments, term},
        {{"Payment, ordinary annuity:",
          shown(exactbonds::paymentsfrompresentvalue(100000, mortgage).ordinary, 2)},
         {"Payment, annuity due:", "579.22"}}}},
      // 1mortgagecalculator.info: 38,000 at 6 % compounded semiannually,
      // monthly over 25 years: 243.13.
      {"PaymentOrdinary",
       2,
       {"38000", "6", "2", "12", "25"},
       {{"Present value?: ", rate, conversions, payments, term},
        {{"Payment, ordinary annuity:", "243.13"},
         {"Payment, annuity due:",
          shown(exactbonds::paymentsfrompresentvalue(38000, debt).due, 2)}}}},
      // Exact: 10,000 in 3 years, monthly, at 8 % compounded quarterly.
      {"PaymentFromAmount",
       3,
       {"10000", "8", "4", "12", "3"},
       {{"Amount?: ", rate, conversions, payments, term},
        {{"Payment, ordinary annuity:", shown(fromamount.ordinary, 2)},
         {"Payment, annuity due:", shown(fromamount.due, 2)}}}},
  };
}

TEST(BondSessions, EveryCalculationShowsItsRows) {
  for (const topicscreen::resultcase& c : bondcases()) {
    SCOPED_TRACE(c.name);
    topicscreen::expectresult(bonds, c);
  }
}

TEST(GeneralAnnuitySessions, EveryCalculationShowsItsRows) {
  for (const topicscreen::resultcase& c : generalcases()) {
    SCOPED_TRACE(c.name);
    topicscreen::expectresult(general, c);
  }
}

// The premium or discount schedule on one page: the headings, a row a
// period and the totals, in black on green, then the wait. The rows of
// coursehero.com, "15.3 Bond Schedules" (1,000 at 10 % semiannually, 2
// years left, to yield 8 %), the last interest 40.39 by the rule that the
// last row takes what rounding left (the source shows 40.38); a discount
// schedule from the exact model.
TEST(BondSessions, PremiumOrDiscountSchedule) {
  using namespace screenbytes;
  auto money = [](std::int64_t cents) {
    std::string digits = std::to_string(cents < 0 ? -cents : cents);
    if (digits.size() < 3) digits = std::string(3 - digits.size(), '0') + digits;
    return (cents < 0 ? "-" : "") + digits.substr(0, digits.size() - 2) + "." +
           digits.substr(digits.size() - 2);
  };
  auto row = [](const std::string& period, const std::vector<std::string>& amounts) {
    std::string s = field(period, 6);
    for (const std::string& a : amounts) s += field(a, 18);
    return line(s);
  };
  struct schedulecase {
    const char* name;
    std::vector<std::string> typed;
    std::vector<std::vector<std::string>> rows;
  };
  exactbonds::bondschedule discount =
      exactbonds::premiumschedule(1000, 1000, fraction(8), fraction(10), 2, 4);
  std::vector<std::vector<std::string>> discountrows;
  for (const exactbonds::schedulerow& r : discount.rows)
    discountrows.push_back(
        {money(r.coupon), money(r.interest), money(r.amortization), money(r.book)});
  std::int64_t totals[3] = {0, 0, 0};
  for (const exactbonds::schedulerow& r : discount.rows) {
    totals[0] += r.coupon;
    totals[1] += r.interest;
    totals[2] += r.amortization;
  }
  discountrows.push_back({money(totals[0]), money(totals[1]), money(totals[2])});
  const schedulecase cases[] = {
      {"premium",
       {"1000", "1000", "10", "8", "2", "4"},
       {{"50.00", "41.45", "8.55", "1027.75"},
        {"50.00", "41.11", "8.89", "1018.86"},
        {"50.00", "40.75", "9.25", "1009.61"},
        {"50.00", "40.39", "9.61", "1000.00"},
        {"200.00", "163.70", "36.30"}}},
      {"discount", {"1000", "1000", "8", "10", "2", "4"}, discountrows},
  };
  const std::vector<std::string> prompts = {face,
                                            redemption,
                                            coupon,
                                            yield,
                                            couponsayear,
                                            couponsleft,
                                            "Name of file for the schedule or Enter? "};
  for (const schedulecase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> typed = c.typed;
    typed.push_back("");  // no file
    session::outcome o = topicscreen::run(topicscreen::input(bonds, 4, typed));
    session::expectnormalend(o);
    std::string pages = colr(green, black) + erase() + at(1, 0) +
                        row("Period", {"Coupon", "Interest", "Amortization", "Book value"});
    for (std::size_t k = 0; k < c.rows.size(); ++k) {
      bool total = k + 1 == c.rows.size();
      pages +=
          at(static_cast<int>(2 + k), 0) + row(total ? "Total" : std::to_string(k + 1), c.rows[k]);
    }
    pages += enter() + colr(red, black);
    EXPECT_EQ(o.out, topicscreen::throughmenu(
                         bonds, topicscreen::calculation(bonds, {prompts, {}, "questions"}) +
                                    pages + topicscreen::menuscreen(bonds)));
  }
}

// The published premium schedule to a file: the CSV a spreadsheet opens,
// its headings, a row a period and the totals with an empty last field.
TEST(BondSessions, PremiumScheduleToAFile) {
  testsupport::scratchfolder folder("quantelo-bonds-csv");
  std::string name = folder.at("bond.csv");
  session::outcome o = topicscreen::run("9\n4\n1000\n1000\n10\n8\n2\n4\n" + name + "\n\n0\n0\n");
  session::expectnormalend(o);
  std::ifstream in(name, std::ios::binary);
  std::ostringstream written;
  written << in.rdbuf();
  EXPECT_EQ(written.str(),
            "Period,Coupon,Interest,Amortization,Book value\r\n"
            "1,50.00,41.45,8.55,1027.75\r\n"
            "2,50.00,41.11,8.89,1018.86\r\n"
            "3,50.00,40.75,9.25,1009.61\r\n"
            "4,50.00,40.39,9.61,1000.00\r\n"
            "Total,200.00,163.70,36.30,\r\n");
}

TEST(BondSessions, NoYieldGivesTheNotice) {
  for (const char* p : {"0", "-5", "99999999"}) {
    SCOPED_TRACE(p);
    session::outcome o = topicscreen::run(
        topicscreen::input(bonds, 3, {"2021-06-01", "2021-08-15", "5", p, "100", "2", "1"}));
    session::expectnormalend(o);
    EXPECT_NE(o.out.find("No rate gives these values."), std::string::npos);
  }
}

TEST(BondSessions, DomainErrorsNameTheirQuestion) {
  using topicscreen::errorcase;
  const std::vector<std::string> choice1 = {face,  redemption,   coupon,
                                            yield, couponsayear, couponsleft};
  auto upto = [](const std::vector<std::string>& prompts, std::size_t n) {
    return std::vector<std::string>(prompts.begin(), prompts.begin() + static_cast<long>(n));
  };
  const errorcase rows[] = {
      {"YieldAtMinus100", 1, {"1000", "1000", "5", "-200", "2"}, upto(choice1, 5), 70},
      {"NoCouponsLeft", 1, {"1000", "1000", "5", "6", "2", "0"}, upto(choice1, 6), 71},
      {"NoCouponsAYear", 1, {"1000", "1000", "5", "6", "0"}, upto(choice1, 5), 73},
      {"BadDate", 2, {"2021-02-29"}, upto(securityprompts, 1), 50},
      {"SettlementAtMaturity", 2, {"2021-08-15", "2021-08-15"}, upto(securityprompts, 2), 122},
      {"NegativeCoupon", 2, {"2021-06-01", "2021-08-15", "-1"}, upto(securityprompts, 3), 124},
      {"NoRedemption",
       2,
       {"2021-06-01", "2021-08-15", "5", "6", "0"},
       upto(securityprompts, 5),
       125},
      {"ThreeCouponsAYear",
       2,
       {"2021-06-01", "2021-08-15", "5", "6", "100", "3"},
       upto(securityprompts, 6),
       120},
      {"BasisFive",
       2,
       {"2021-06-01", "2021-08-15", "5", "6", "100", "2", "5"},
       securityprompts,
       121},
      // 183 days of a 180-day period left, one coupon: 1 + w*y/m < 0.
      {"SimpleDiscountNothing",
       2,
       {"2021-08-16", "2022-02-15", "5", "-197.5", "100", "2", "2"},
       securityprompts,
       123},
      {"YieldOfAPrice",
       3,
       {"2021-06-01", "2021-08-15", "5", "99", "100", "2", "9"},
       yieldprompts,
       121},
  };
  for (const errorcase& r : rows) {
    SCOPED_TRACE(r.name);
    topicscreen::expectendsat(bonds, "bonds menu", r);
  }
}

TEST(GeneralAnnuitySessions, DomainErrorsNameTheirQuestion) {
  using topicscreen::errorcase;
  const std::vector<std::string> all = {payment, rate, conversions, payments, term};
  auto upto = [&](std::size_t n) {
    return std::vector<std::string>(all.begin(), all.begin() + static_cast<long>(n));
  };
  const errorcase rows[] = {
      {"NoConversions", 1, {"100", "5", "0"}, upto(3), 60},
      {"RateAtMinus100", 1, {"100", "-400", "4"}, upto(3), 61},
      {"NoPayments", 1, {"100", "5", "4", "0"}, upto(4), 73},
      {"TermNotWhole", 1, {"100", "5", "4", "12", "2.55"}, upto(5), 126},
  };
  for (const errorcase& r : rows) {
    SCOPED_TRACE(r.name);
    topicscreen::expectendsat(general, "general annuity menu", r);
  }
}

}  // namespace
