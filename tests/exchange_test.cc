// Sessions of the exchange rate menu (topic 13) and of the advanced
// calculations (topic 14, choices 1 to 3) through the real program with
// --all-topics: the dialogue order, the rows, the colours and the result
// fields of every calculation, the codes in the labels, the no-rate notice,
// and one row per domain error. The expected values are published worked
// examples (the source is named in each row) or, where a row says "exact",
// the exact model's value rounded to the decimals shown.
#include <gtest/gtest.h>

#include <mpfr.h>

#include <cmath>
#include <string>
#include <vector>

#include "screenbytes.h"
#include "session.h"
#include "testsupport/exactadvanced.h"
#include "testsupport/exactexchange.h"
#include "topicscreen.h"

namespace {

using exactannuities::real;
using topicscreen::result;

const topicscreen::topicmenu exchange = {13,
                                         "EXCHANGE RATE AND INTEREST",
                                         {"CONVERSION", "CROSS RATE",
                                          "FORWARD RATE BY COVERED INTEREST PARITY",
                                          "RETURN ON A FOREIGN DEPOSIT"}};
const topicscreen::topicmenu advanced = {14,
                                         "ADVANCED FINANCIAL CALCULATIONS",
                                         {"ANNUAL PERCENTAGE RATE OF A LOAN, FEES",
                                          "LOAN WITH A BALLOON PAYMENT", "GROWING ANNUITY",
                                          "DATED CASH FLOWS: XNPV AND XIRR"}};

const std::vector<std::string> conversion = {"First currency, three letters?: ",
                                             "Second currency, three letters?: "};
const std::vector<std::string> cross = {"Currency A, three letters?: ",
                                        "Currency B, three letters?: ",
                                        "Currency C, three letters?: "};
const std::vector<std::string> forward = {
    "Spot rate S, quote per one base?: ",      "Base currency rate, per cent a year?: ",
    "Days in the base's year, 360 or 365?: ",  "Quote currency rate, per cent a year?: ",
    "Days in the quote's year, 360 or 365?: ", "Days to delivery t?: "};
const std::vector<std::string> deposit = {
    "Amount at home?: ",      "Spot at start, foreign per home?: ", "Foreign rate, per cent a year?: ",
    "Days of the deposit?: ", "Days in the year, 360 or 365?: ",    "Spot at end, foreign per home?: "};
const std::vector<std::string> apr = {"Loan L?: ", "Fees paid at the start?: ",
                                      "Nominal rate, per cent a year?: ", "Payments a year?: ",
                                      "Number of payments n?: "};
const std::vector<std::string> balloon = {"Loan L?: ", "Nominal rate, per cent a year?: ",
                                          "Payments a year?: ", "Number of payments n?: ",
                                          "Balloon B, due with the last?: "};
const std::vector<std::string> growing = {"First payment R?: ", "Growth, per cent per period?: ",
                                          "Nominal rate, per cent a year?: ",
                                          "Conversions a year?: ", "Number of periods?: "};

std::vector<std::string> join(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A rate typed in per cent as the program holds it.
double fraction(double percent) { return percent * 0.01; }

// The exact model's value as the program shows it: rounded once, halves
// away from zero; it must not lie near a tie.
std::string exact(const exactmodel::exchange::results& r, std::size_t k, int decimals,
                  int scale = 0) {
  EXPECT_EQ(r.error, 0);
  if (k >= r.values.size()) return "(no result)";
  exactmodel::shownvalue v = exactmodel::roundedshown(r.values[k], decimals, scale);
  EXPECT_FALSE(v.neartie);
  return v.text;
}

std::string exact(const real& x, int decimals) {
  real scale(std::pow(10.0, decimals));
  real scaled = x * scale;
  mpfr_round(scaled.get(), scaled.get());
  char text[80];
  mpfr_snprintf(text, sizeof text, "%.*Rf", decimals, (scaled / scale).get());
  return text;
}

std::string cents(std::int64_t c) {
  std::string digits = std::to_string(c < 0 ? -c : c);
  if (digits.size() < 3) digits = std::string(3 - digits.size(), '0') + digits;
  return (c < 0 ? "-" : "") + digits.substr(0, digits.size() - 2) + "." + digits.substr(digits.size() - 2);
}

std::vector<topicscreen::resultcase> exchangecases() {
  exactmodel::exchange::results eurgbp = exactmodel::exchange::cross(1.10, 1.25);
  exactmodel::exchange::results fwd =
      exactmodel::exchange::forward(1.25, fraction(5), 360, fraction(3), 365, 90);
  return {
      // econmentor.com, Foreign Investment, example 1: 100 US dollars at
      // 1 $ = .80 Euro are 80 Euro; the inverse 1/0.8 = 1.25 exactly.
      {"ConversionEconmentor", 1, {"usd", "eur", "0.80", "100"},
       {join(conversion, {"Units of EUR per one USD?: ", "Amount in USD?: "}),
        {{"Amount in EUR:", "80.00"},
         {"Rate, EUR per 1 USD:", "0.800000"},
         {"Inverse, USD per 1 EUR:", "1.250000"}}}},
      // theglobaleconomy.com, "Currency values and investment returns":
      // 100 dollars at $1 = 5 peso are 500 peso.
      {"ConversionGlobalEconomy", 1, {"USD", "Mxn", "5", "100"},
       {join(conversion, {"Units of MXN per one USD?: ", "Amount in USD?: "}),
        {{"Amount in MXN:", "500.00"},
         {"Rate, MXN per 1 USD:", "5.000000"},
         {"Inverse, USD per 1 MXN:", "0.200000"}}}},
      // Exact: 1.10 and 1.25 dollars per euro and per pound.
      {"CrossRate", 2, {"eur", "gbp", "usd", "1.10", "1.25"},
       {join(cross, {"Units of USD per one EUR?: ", "Units of USD per one GBP?: "}),
        {{"EUR/GBP, GBP per 1 EUR:", exact(eurgbp, 0, 6)},
         {"GBP/EUR, EUR per 1 GBP:", exact(eurgbp, 1, 6)}}}},
      // Exact: 90 days, 5 % on a year of 360 in the base, 3 % on 365 in
      // the quote.
      {"ForwardRate", 3, {"1.25", "5", "360", "3", "365", "90"},
       {forward,
        {{"Forward F, quote per base:", exact(fwd, 0, 6)},
         {"F - S, quote per base:", exact(fwd, 1, 6)},
         {"Forward premium, % a year:", exact(fwd, 2, 4, 2)}}}},
      // theglobaleconomy.com, case 2: 100 dollars as 500 peso at 5 % for a
      // year are 525 peso, 87.50 dollars at $1 = 6 peso.
      {"DepositPesoDepreciates", 4, {"100", "5", "5", "365", "365", "6"},
       {deposit,
        {{"Amount abroad:", "500.00"},
         {"Abroad at the end:", "525.00"},
         {"Back at home:", "87.50"},
         {"Return, simple % a year:", "-12.5000"}}}},
      // theglobaleconomy.com, case 3: at $1 = 4 peso they are 131.25 dollars.
      {"DepositPesoAppreciates", 4, {"100", "5", "5", "365", "365", "4"},
       {deposit,
        {{"Amount abroad:", "500.00"},
         {"Abroad at the end:", "525.00"},
         {"Back at home:", "131.25"},
         {"Return, simple % a year:", "31.2500"}}}},
      // econmentor.com, Foreign Investment, example 2: 100 dollars as 80
      // euro at 17 % are 93.60 euro, 124.80 dollars at 1 $ = .75 Euro.
      {"DepositEconmentor", 4, {"100", "0.80", "17", "365", "365", "0.75"},
       {deposit,
        {{"Amount abroad:", "80.00"},
         {"Abroad at the end:", "93.60"},
         {"Back at home:", "124.80"},
         {"Return, simple % a year:", "24.8000"}}}},
  };
}

TEST(ExchangeSessions, EveryCalculationShowsItsRows) {
  for (const topicscreen::resultcase& c : exchangecases()) {
    SCOPED_TRACE(c.name);
    topicscreen::expectresult(exchange, c);
  }
}

// make-better-homebuying-decisions.com, "APR calculations", example one:
// 200,000 over 30 years at 4.5 % is paid by 1,013.37 a month; with closing
// costs of 5,745 the amount financed is 194,255 and the APR 4.75 %, with
// 9,050 it is 4.90 %. The APR is shown with 4 decimals: the exact root's,
// which the published figure must round to.
TEST(AdvancedSessions, AnnualPercentageRateAsPublished) {
  struct row {
    const char* fees;
    double feevalue;
    const char* financed;
    const char* published;
  };
  for (const row& r : {row{"5745", 5745, "194255.00", "4.75"}, row{"9050", 9050, "190950.00", "4.90"}}) {
    SCOPED_TRACE(r.fees);
    exactadvanced::disclosure d =
        exactadvanced::annualpercentagerate(200000, r.feevalue, fraction(4.5), 12, 360);
    ASSERT_TRUE(d.rated);
    EXPECT_EQ(exact(d.apr * real(100.0), 2), r.published);
    topicscreen::expectresult(
        advanced, {"", 1, {"200000", r.fees, "4.5", "12", "360"},
                   {apr,
                    {{"Payment R:", "1013.37"},
                     {"Amount financed L - fees:", r.financed},
                     {"Finance charge:", cents(360 * 101337 - d.financed)},
                     {"Total of payments n*R:", "364813.20"},
                     {"APR, % a year:", exact(d.apr * real(100.0), 4)},
                     {"Effective rate, % a year:", exact(d.effective * real(100.0), 4)}}}});
  }
}

std::vector<topicscreen::resultcase> advancedcases() {
  exactadvanced::disclosure tila = exactadvanced::annualpercentagerate(2500, 0, fraction(14), 12, 25);
  exactannuities::outcome justaaa = exactadvanced::growing(2500, fraction(0.5), fraction(7.2), 12, 240);
  exactannuities::outcome level = exactadvanced::growing(100, fraction(0.5), fraction(6), 12, 10);
  exactadvanced::balloonloan loan = exactadvanced::balloon(500000, fraction(6), 12, 60, 380045.12);
  EXPECT_FALSE(loan.undecided);
  return {
      // Federal Reserve, Truth in Lending, the APR (TILA APR, scribd
      // 186421407): 2,500 at 14 % repaid by 25 monthly payments of 115.87.
      // No fees: the APR is the rate of the rounded payment, exact.
      {"AnnualPercentageRateNoFees", 1, {"2500", "0", "14", "12", "25"},
       {apr,
        {{"Payment R:", "115.87"},
         {"Amount financed L - fees:", "2500.00"},
         {"Finance charge:", "396.75"},
         {"Total of payments n*R:", "2896.75"},
         {"APR, % a year:", exact(tila.apr * real(100.0), 4)},
         {"Effective rate, % a year:", exact(tila.effective * real(100.0), 4)}}}},
      // Exact: 500,000 at 6 % over 60 months with a balloon of 380,045.12
      // due with the last payment; the last payment the balance of the
      // rounded schedule plus its interest.
      {"BalloonLoan", 2, {"500000", "6", "12", "60", "380045.12"},
       {balloon, {{"Payment R:", cents(loan.payment)}, {"Last payment:", cents(loan.last)}}}},
      // justaaa.com, finance 1028326: 2,500 a month growing by 0.5 % a
      // month, at 7.2 % a year for 240 months, are worth 530,847.02; the
      // amount exact.
      {"GrowingAnnuity", 3, {"2500", "0.5", "7.2", "12", "240"},
       {growing, {{"Present value:", "530847.02"}, {"Amount:", exact(justaaa.results[1], 2)}}}},
      // Exact: growth at the rate per period, 0.5 % a month at 6 % a year:
      // n*R/(1+i) and n*R*(1+i)^(n-1).
      {"GrowthAtTheRate", 3, {"100", "0.5", "6", "12", "10"},
       {growing,
        {{"Present value:", exact(level.results[0], 2)}, {"Amount:", exact(level.results[1], 2)}}}},
  };
}

TEST(AdvancedSessions, EveryCalculationShowsItsRows) {
  for (const topicscreen::resultcase& c : advancedcases()) {
    SCOPED_TRACE(c.name);
    topicscreen::expectresult(advanced, c);
  }
}

// Fees that leave a loan of a cent, whose payment no rate up to 10^6 % a
// period gives: the notice, the wait and the menu again.
TEST(AdvancedSessions, NoRateGivesTheNotice) {
  session::outcome o =
      topicscreen::run(topicscreen::input(advanced, 1, {"10000", "9999.99", "8", "12", "36"}));
  session::expectnormalend(o);
  EXPECT_NE(o.out.find("No rate gives these values."), std::string::npos);
}

// One row per domain error: the answers up to the one that completes the
// condition, and the question the report names.
TEST(ExchangeSessions, DomainErrorsNameTheirQuestion) {
  using topicscreen::errorcase;
  auto upto = [](const std::vector<std::string>& prompts, std::size_t n) {
    return std::vector<std::string>(prompts.begin(), prompts.begin() + static_cast<long>(n));
  };
  const errorcase rows[] = {
      {"CodeOfTwoLetters", 1, {"US"}, upto(conversion, 1), 150},
      {"CodeWithADigit", 2, {"usd", "EU1"}, upto(cross, 2), 150},
      {"SecondCodeTheFirst", 1, {"usd", "USD"}, upto(conversion, 2), 151},
      {"ThirdCodeTheSecond", 2, {"usd", "eur", "Eur"}, cross, 151},
      {"RateOfZero", 1, {"usd", "eur", "0"}, join(conversion, {"Units of EUR per one USD?: "}), 152},
      {"SpotAtEndNegative", 4, {"100", "5", "5", "90", "360", "-4"}, deposit, 152},
      {"YearOf364Days", 3, {"1.25", "5", "364"}, upto(forward, 3), 153},
      {"NoDays", 4, {"100", "5", "5", "0"}, upto(deposit, 4), 154},
      // 1 - 4 * 90/360 = 0: the base's rate eats the whole sum.
      {"BaseGrowthNothing", 3, {"1.25", "-400", "360", "3", "365", "90"}, forward, 54},
  };
  for (const errorcase& r : rows) {
    SCOPED_TRACE(r.name);
    topicscreen::expectendsat(exchange, "exchange menu", r);
  }
}

TEST(AdvancedSessions, DomainErrorsNameTheirQuestion) {
  using topicscreen::errorcase;
  auto upto = [](const std::vector<std::string>& prompts, std::size_t n) {
    return std::vector<std::string>(prompts.begin(), prompts.begin() + static_cast<long>(n));
  };
  const errorcase rows[] = {
      {"NoLoan", 1, {"0.004"}, upto(apr, 1), 155},
      {"FeesTheLoan", 1, {"1000", "1000"}, upto(apr, 2), 156},
      {"NegativeFees", 1, {"1000", "-1"}, upto(apr, 2), 156},
      {"NoPayments", 1, {"1000", "10", "5", "12", "0"}, apr, 71},
      {"BalloonWorthTheLoan", 2, {"1000", "0", "12", "10", "1000"}, balloon, 157},
      {"NegativeBalloon", 2, {"1000", "6", "12", "10", "-1"}, balloon, 157},
      {"BalloonBeyondTheSchedule", 2, {"1000", "6", "12", "10000"}, upto(balloon, 4), 113},
      {"GrowthOfMinus100", 3, {"100", "-100"}, upto(growing, 2), 158},
  };
  for (const errorcase& r : rows) {
    SCOPED_TRACE(r.name);
    topicscreen::expectendsat(advanced, "advanced menu", r);
  }
}

}  // namespace
