// The simple discount menu (topic 3): bank discount and proceeds, the
// maturity value for given proceeds, equivalent rates, the discounting of
// an interest-bearing note, and the Treasury bill.
#include <array>
#include <string_view>

#include "app/topicmenu.h"
#include "formula/discount.h"

namespace quantelo::topic {

namespace {

constexpr std::string_view discountrateprompt = "Discount rate, per cent a year?: ";
constexpr std::string_view daysprompt = "Days?: ";
constexpr std::string_view discountlabel = "The discount is:";
constexpr std::string_view proceedslabel = "The proceeds are:";
constexpr std::string_view maturitylabel = "The maturity value is:";

std::int32_t askyear(calculation& c) {
  std::int32_t y = c.askcount("Days in Year 360 or 365?: ");
  discount::checkyear(y);
  return y;
}

void bankdiscount(calculation& c) {
  double s = c.askamount("Maturity value?: ");
  double d = c.askrate(discountrateprompt);
  std::int32_t t = c.askcount(daysprompt);
  std::int32_t y = askyear(c);
  c.results(2);
  discount::bankdiscount result = discount::bank(s, d, t, y);
  c.showamount(discountlabel, result.discount);
  c.showamount(proceedslabel, result.proceeds);
  c.finish();
}

void maturityvalue(calculation& c) {
  double p = c.askamount("Proceeds?: ");
  double d = c.askrate(discountrateprompt);
  std::int32_t t = c.askcount(daysprompt);
  std::int32_t y = askyear(c);
  discount::checkdiscountable(d, t, y);
  c.results(2);
  discount::maturityvalue result = discount::maturity(p, d, t, y);
  c.showamount(maturitylabel, result.value);
  c.showamount(discountlabel, result.discount);
  c.finish();
}

void equivalentrates(calculation& c) {
  double r = c.askrate("Rate, per cent a year?: ");
  std::int32_t t = c.askcount(daysprompt);
  std::int32_t y = askyear(c);
  discount::checkdiscountable(r, t, y);
  discount::checkaccruable(r, t, y);
  c.results(2);
  discount::equivalentrates result = discount::equivalent(r, t, y);
  c.showrate("Interest rate, per cent:", result.interest);
  c.showrate("Discount rate, per cent:", result.discount);
  c.finish();
}

void discountednote(calculation& c) {
  double f = c.askamount("Face value?: ");
  double i = c.askrate("Interest rate, per cent a year?: ");
  std::int32_t t1 = c.askcount("Term of the note in days?: ");
  double d = c.askrate(discountrateprompt);
  std::int32_t t2 = c.askcount("Days before maturity?: ");
  std::int32_t y = askyear(c);
  c.results(3);
  discount::discountednote result = discount::note(f, i, t1, d, t2, y);
  c.showamount(maturitylabel, result.maturity);
  c.showamount(discountlabel, result.discount);
  c.showamount(proceedslabel, result.proceeds);
  c.finish();
}

void treasurybill(calculation& c) {
  std::int32_t t = c.askcount("Days to maturity, 1 to 365?: ");
  discount::checkbillterm(t);
  double d = c.askrate(discountrateprompt);
  discount::checkbillprice(t, d);
  c.results(3);
  discount::treasurybill result = discount::bill(t, d);
  c.showamount("Price per 100:", result.price);
  c.showrate("Money-market yield, %:", result.moneymarket);
  c.showrate("Bond-equivalent yield, %:", result.bondequivalent);
  c.finish();
}

constexpr std::array<choice, 5> choices = {{
    {"BANK DISCOUNT AND PROCEEDS", "bank discount", bankdiscount},
    {"MATURITY VALUE FOR GIVEN PROCEEDS", "maturity value", maturityvalue},
    {"EQUIVALENT INTEREST AND DISCOUNT RATES", "equivalent rates", equivalentrates},
    {"DISCOUNTING AN INTEREST-BEARING NOTE", "interest-bearing note", discountednote},
    {"TREASURY BILL", "Treasury bill", treasurybill},
}};

constexpr std::array<std::string_view, 18> formulas = {{
    "Rates are .01*Rate; T: days, Y: days in year, 360 or 365",
    "",
    "Discount := Maturity*D*T/Y",
    "Proceeds := Maturity - Discount",
    "Maturity := Proceeds/(1 - D*T/Y)",
    "",
    "InterestRate := R/(1 - R*T/Y)",
    "DiscountRate := R/(1 + R*T/Y)",
    "",
    "Maturity := Face*(1 + I*T1/Y)",
    "Discount := Maturity*D*T2/Y",
    "",
    "Price := 100*(1 - D*T/360)",
    "MoneyMarketYield := 360*D/(360 - D*T)",
    "BondEquivalentYield, T <= 182: 365*D/(360 - D*T)",
    "  T > 182: (-2T/365 + 2*SQRT((T/365)^2",
    "           - (2T/365 - 1)*(1 - 100/Price)))",
    "           /(2T/365 - 1)",
}};

constexpr menu topicmenu = {"simple discount menu", "SIMPLE DISCOUNT", choices, formulas};
static_assert(fits(topicmenu));

}  // namespace

void discountmenu(const context& c) { runmenu(c, topicmenu); }

}  // namespace quantelo::topic
