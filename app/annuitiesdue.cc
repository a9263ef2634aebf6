// The menu of annuities due, deferred annuities and perpetuities (topic
// 10).
#include <array>
#include <string_view>

#include "app/topicmenu.h"
#include "formula/annuities.h"
#include "formula/annuitiesdue.h"

namespace quantelo::topic {

namespace {

constexpr std::string_view paymentprompt = "Payment per period?: ";
constexpr std::string_view presentvaluelabel = "Present value:";

struct rateandperiods {
  double j;
  std::int32_t m;
};

// The rate and the conversions a year, checked once both are known.
rateandperiods askrate(calculation& c) {
  double j = c.askrate("Nominal rate, per cent a year?: ");
  std::int32_t m = c.askcount("Conversions a year?: ");
  annuities::checkperiodsayear(m);
  annuities::checkrate(j, m);
  return {j, m};
}

std::int32_t askperiods(calculation& c) {
  std::int32_t n = c.askcount("Number of periods?: ");
  annuities::checkperiods(n);
  return n;
}

void annuitydue(calculation& c) {
  double r = c.askamount(paymentprompt);
  rateandperiods t = askrate(c);
  std::int32_t n = askperiods(c);
  c.results(2);
  annuitiesdue::amountandvalue a = annuitiesdue::annuitydue(r, t.j, t.m, n);
  c.showamount("Amount:", a.amount);
  c.showamount(presentvaluelabel, a.presentvalue);
  c.finish();
}

void paymentdue(calculation& c) {
  double a = c.askamount("Present value?: ");
  rateandperiods t = askrate(c);
  std::int32_t n = askperiods(c);
  c.results(1);
  c.showamount("Payment R:", annuitiesdue::paymentdue(a, t.j, t.m, n));
  c.finish();
}

void deferred(calculation& c) {
  double r = c.askamount(paymentprompt);
  rateandperiods t = askrate(c);
  std::int32_t n = askperiods(c);
  std::int32_t k = c.askcount("Periods of deferment?: ");
  annuities::checkdeferment(k);
  c.results(1);
  c.showamount(presentvaluelabel, annuitiesdue::deferred(r, t.j, t.m, n, k));
  c.finish();
}

void perpetuities(calculation& c) {
  double r = c.askamount(paymentprompt);
  rateandperiods t = askrate(c);
  annuitiesdue::checkperpetuityrate(t.j, t.m);
  double g = c.askrate("Growth, per cent per period?: ");
  annuitiesdue::checkgrowth(t.j, t.m, g);
  c.results(3);
  annuitiesdue::perpetuity p = annuitiesdue::perpetuities(r, t.j, t.m, g);
  c.showamount("Ordinary perpetuity:", p.ordinary);
  c.showamount("Perpetuity due:", p.due);
  c.showamount("Growing perpetuity:", p.growing);
  c.finish();
}

constexpr std::array<choice, 4> choices = {{
    {"ANNUITY DUE", "annuity due", annuitydue},
    {"PAYMENT OF AN ANNUITY DUE", "payment of an annuity due", paymentdue},
    {"DEFERRED ANNUITY", "deferred annuity", deferred},
    {"PERPETUITIES", "perpetuities", perpetuities},
}};

constexpr std::array<std::string_view, 14> formulas = {{
    "I := .01*Rate/M; N periods; V := 1/(1+I)",
    "S(N,I) := ((1+I)^N - 1)/I;  A(N,I) := (1 - (1+I)^-N)/I",
    "",
    "Payments at the start of each period:",
    "Amount := R*S(N,I)*(1+I)",
    "PresentValue := R*A(N,I)*(1+I)",
    "R := PresentValue/(A(N,I)*(1+I))",
    "",
    "Deferred K periods, the first payment at the end of K+1:",
    "PresentValue := R*A(N,I)*V^K",
    "",
    "Perpetuities, I > 0:  R/I;  due: R/I + R",
    "Growing by G a period, I > G:  R/(I - G)",
    "At I = 0 the limits: S = A = N",
}};

constexpr menu screen = {"annuity due menu", "ANNUITIES DUE, DEFERRED, PERPETUITIES", choices,
                         formulas};
static_assert(fits(screen));

}  // namespace

void annuityduemenu(const context& c) { runmenu(c, screen); }

}  // namespace quantelo::topic
