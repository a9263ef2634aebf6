// The exchange rate and interest menu (topic 13): a conversion, the cross
// rate of two currencies quoted against a third, the forward rate by
// covered interest parity, and the return of a deposit abroad. Every rate
// of exchange is stated with its direction: units of the second currency
// per one unit of the first.
#include <array>
#include <string>
#include <string_view>

#include "app/topicmenu.h"
#include "formula/exchange.h"

namespace quantelo::topic {

namespace {

// A currency code, three letters, in capitals; a code of the same
// calculation may not come twice.
std::string askcode(calculation& c, std::string_view prompt) {
  return exchange::currencycode(c.asktext(prompt, 80));
}

std::string askcode(calculation& c, std::string_view prompt, std::string_view other) {
  std::string code = askcode(c, prompt);
  exchange::checkdistinct(code, other);
  return code;
}

// "<quote> per 1 <base>", the direction of a rate of exchange.
std::string per(std::string_view quote, std::string_view base) {
  return std::string(quote) + " per 1 " + std::string(base);
}

// A rate of exchange asked as "Units of <quote> per one <base>?: ".
double askquote(calculation& c, std::string_view quote, std::string_view base) {
  double rate = c.askamount("Units of " + std::string(quote) + " per one " + std::string(base) +
                            "?: ");
  exchange::checkrate(rate);
  return rate;
}

void conversion(calculation& c) {
  std::string first = askcode(c, "First currency, three letters?: ");
  std::string second = askcode(c, "Second currency, three letters?: ", first);
  double rate = askquote(c, second, first);
  double amount = c.askamount("Amount in " + first + "?: ");
  c.results(3);
  exchange::conversion r = exchange::convert(rate, amount);
  c.showamount("Amount in " + second + ":", r.amount);
  c.showexchange("Rate, " + per(second, first) + ":", rate);
  c.showexchange("Inverse, " + per(first, second) + ":", r.inverse);
  c.finish();
}

void crossrate(calculation& c) {
  std::string a = askcode(c, "Currency A, three letters?: ");
  std::string b = askcode(c, "Currency B, three letters?: ", a);
  std::string third = askcode(c, "Currency C, three letters?: ", a);
  exchange::checkdistinct(third, b);
  double ca = askquote(c, third, a);
  double cb = askquote(c, third, b);
  c.results(2);
  exchange::crossrates r = exchange::cross(ca, cb);
  c.showexchange(a + "/" + b + ", " + per(b, a) + ":", r.ab);
  c.showexchange(b + "/" + a + ", " + per(a, b) + ":", r.ba);
  c.finish();
}

// A yearly rate and the days of its year.
struct yearlyrate {
  double i;
  std::int32_t y;
};

yearlyrate askyearly(calculation& c, std::string_view rateprompt, std::string_view yearprompt) {
  double i = c.askrate(rateprompt);
  std::int32_t y = c.askcount(yearprompt);
  exchange::checkyear(y);
  return {i, y};
}

std::int32_t askdays(calculation& c, std::string_view prompt) {
  std::int32_t t = c.askcount(prompt);
  exchange::checkdays(t);
  return t;
}

void forward(calculation& c) {
  double spot = c.askamount("Spot rate S, quote per one base?: ");
  exchange::checkrate(spot);
  yearlyrate base = askyearly(c, "Base currency rate, per cent a year?: ",
                              "Days in the base's year, 360 or 365?: ");
  yearlyrate quote = askyearly(c, "Quote currency rate, per cent a year?: ",
                               "Days in the quote's year, 360 or 365?: ");
  std::int32_t t = askdays(c, "Days to delivery t?: ");
  exchange::checkaccruable(base.i, t, base.y);
  exchange::checkaccruable(quote.i, t, quote.y);
  c.results(3);
  exchange::forwardrate r = exchange::forward(spot, base.i, base.y, quote.i, quote.y, t);
  c.showexchange("Forward F, quote per base:", r.forward);
  c.showexchange("F - S, quote per base:", r.difference);
  c.showrate("Forward premium, % a year:", r.premium);
  c.finish();
}

void deposit(calculation& c) {
  double home = c.askamount("Amount at home?: ");
  double spot = c.askamount("Spot at start, foreign per home?: ");
  exchange::checkrate(spot);
  double i = c.askrate("Foreign rate, per cent a year?: ");
  std::int32_t t = askdays(c, "Days of the deposit?: ");
  std::int32_t y = c.askcount("Days in the year, 360 or 365?: ");
  exchange::checkaccruable(i, t, y);
  double spotend = c.askamount("Spot at end, foreign per home?: ");
  exchange::checkrate(spotend);
  c.results(4);
  exchange::foreigndeposit r = exchange::deposit(home, spot, i, t, y, spotend);
  c.showamount("Amount abroad:", r.abroad);
  c.showamount("Abroad at the end:", r.atend);
  c.showamount("Back at home:", r.home);
  c.showrate("Return, simple % a year:", r.yearly);
  c.finish();
}

constexpr std::array<choice, 4> choices = {{
    {"CONVERSION", "conversion", conversion},
    {"CROSS RATE", "cross rate", crossrate},
    {"FORWARD RATE BY COVERED INTEREST PARITY", "forward rate", forward},
    {"RETURN ON A FOREIGN DEPOSIT", "foreign deposit", deposit},
}};

constexpr std::array<std::string_view, 16> formulas = {{
    "Every rate of exchange: units of the second currency",
    "  per one unit of the first; shown with 6 decimals",
    "",
    "Amount in second := Amount in first * Rate",
    "Inverse := 1/Rate",
    "",
    "A/B := (C per A)/(C per B);  B/A := 1/(A/B)",
    "",
    "F := S*(1 + Iq*T/Yq)/(1 + Ib*T/Yb);  Y 360 or 365",
    "F - S := S*(Iq*T/Yq - Ib*T/Yb)/(1 + Ib*T/Yb)",
    "Premium := (F - S)/S * Yq/T, per cent a year",
    "",
    "Abroad := Home*S0;  AtEnd := Abroad*(1 + I*T/Y)",
    "BackHome := AtEnd/S1;  S0, S1 foreign per home",
    "Return := (BackHome/Home - 1)*Y/T, per cent a year",
    "",
}};

constexpr menu screen = {"exchange menu", "EXCHANGE RATE AND INTEREST", choices, formulas};
static_assert(fits(screen));

}  // namespace

void exchangemenu(const context& c) { runmenu(c, screen); }

}  // namespace quantelo::topic
