// The menu of annuities certain in the general case (topic 11): payments
// p times a year at a nominal rate converted m times a year.
#include "formula/generalannuity.h"

#include <array>
#include <string_view>

#include "app/topicmenu.h"

namespace quantelo::topic {

namespace {

constexpr std::string_view ordinarylabel = "Payment, ordinary annuity:";
constexpr std::string_view duelabel = "Payment, annuity due:";

// The rate, the conversions and payments a year and the term, each
// checked once it completes its condition.
generalannuity::terms askterms(calculation& c) {
  generalannuity::terms t{};
  t.j = c.askrate("Nominal rate, per cent a year?: ");
  t.m = c.askcount("Conversions a year?: ");
  generalannuity::checkrate(t.j, t.m);
  t.p = c.askcount("Payments a year?: ");
  generalannuity::checkpaymentsayear(t.p);
  t.years = c.askamount("Term in years?: ");
  generalannuity::checkterm(t.p, t.years);
  return t;
}

void showpayments(calculation& c, const generalannuity::payments& r) {
  c.showamount(ordinarylabel, r.ordinary);
  c.showamount(duelabel, r.due);
  c.finish();
}

void amountandvalue(calculation& c) {
  double r = c.askamount("Payment per period?: ");
  generalannuity::terms t = askterms(c);
  c.results(5);
  c.showrate("Rate per payment period:", generalannuity::rateperpayment(t));
  generalannuity::values v = generalannuity::amountandvalue(r, t);
  c.showamount("Amount, ordinary annuity:", v.amount);
  c.showamount("Present value, ordinary:", v.presentvalue);
  c.showamount("Amount, annuity due:", v.amountdue);
  c.showamount("Present value, due:", v.valuedue);
  c.finish();
}

void paymentfrompresentvalue(calculation& c) {
  double a = c.askamount("Present value?: ");
  generalannuity::terms t = askterms(c);
  c.results(2);
  showpayments(c, generalannuity::paymentsfrompresentvalue(a, t));
}

void paymentfromamount(calculation& c) {
  double s = c.askamount("Amount?: ");
  generalannuity::terms t = askterms(c);
  c.results(2);
  showpayments(c, generalannuity::paymentsfromamount(s, t));
}

constexpr std::array<choice, 3> choices = {{
    {"AMOUNT AND PRESENT VALUE", "amount and present value", amountandvalue},
    {"PAYMENT FROM A PRESENT VALUE", "payment from a present value", paymentfrompresentvalue},
    {"PAYMENT FROM AN AMOUNT", "payment from an amount", paymentfromamount},
}};

constexpr std::array<std::string_view, 13> formulas = {{
    "J := .01*Rate, converted M times a year",
    "P payments a year for T years: N := P*T, a whole number",
    "I' := (1 + J/M)^(M/P) - 1",
    "S(N,I') := ((1+I')^N - 1)/I'",
    "A(N,I') := (1 - (1+I')^-N)/I'",
    "",
    "Amount := R*S(N,I');  PresentValue := R*A(N,I')",
    "Due:  Amount := R*S(N,I')*(1+I')",
    "      PresentValue := R*A(N,I')*(1+I')",
    "R := PresentValue/A(N,I');  due: divided by 1+I'",
    "R := Amount/S(N,I');  due: divided by 1+I'",
    "",
    "At J = 0 the limits: S = A = N",
}};

constexpr menu screen = {"general annuity menu", "ANNUITY CERTAIN, GENERAL CASE", choices,
                         formulas};
static_assert(fits(screen));

}  // namespace

void generalannuitymenu(const context& c) { runmenu(c, screen); }

}  // namespace quantelo::topic
