// Annuities certain, the general case: payments p times a year, and a
// nominal annual rate j (a fraction, as rate_of_interest gives it)
// converted m times a year, p and m free to differ. The rate per payment
// period is i' = (1 + j/m)^(m/p) - 1, formed as expm1((m/p)*log1p(j/m)) so
// that a small rate keeps its digits; the term of t years holds n = p*t
// payments, which must be a whole number. Each result is computed in
// extended arithmetic and rounded to a double once.
#pragma once

#include <cstdint>

namespace quantelo::generalannuity {

// The domain checks, for a menu to make right after the answer that
// completes the condition: at least one conversion a year, a rate per
// conversion period j/m above -100 %, at least one payment a year, and
// p*t a whole number of payments, at least one.
void checkconversions(std::int32_t m);
void checkrate(double j, std::int32_t m);
void checkpaymentsayear(std::int32_t p);
void checkterm(std::int32_t p, double years);

struct terms {
  double j;        // nominal annual rate, a fraction
  std::int32_t m;  // conversions a year
  std::int32_t p;  // payments a year
  double years;    // t
};

// i' = (1 + j/m)^(m/p) - 1.
double rateperpayment(terms t);

struct values {
  double amount;        // R*s(n,i')
  double presentvalue;  // R*a(n,i')
  double amountdue;     // R*s(n,i')*(1+i')
  double valuedue;      // R*a(n,i')*(1+i')
};
values amountandvalue(double payment, terms t);

struct payments {
  double ordinary;  // at the end of each payment period
  double due;       // at its start
};
// R = A/a(n,i') and A/(a(n,i')(1+i')).
payments paymentsfrompresentvalue(double presentvalue, terms t);
// R = S/s(n,i') and S/(s(n,i')(1+i')).
payments paymentsfromamount(double amount, terms t);

}  // namespace quantelo::generalannuity
