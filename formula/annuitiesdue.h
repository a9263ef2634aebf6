// Annuities due (payments at the start of each period), deferred annuities
// and perpetuities. Rates and periods as for the ordinary annuities
// (annuities.h): j a nominal annual fraction converted m times a year, one
// payment each period.
#pragma once

#include <cstdint>

namespace quantelo::annuitiesdue {

struct amountandvalue {
  double amount;        // R*s(n,i)*(1+i)
  double presentvalue;  // R*a(n,i)*(1+i)
};
amountandvalue annuitydue(double payment, double j, std::int32_t m, std::int32_t n);
// R = A/(a(n,i)*(1+i)).
double paymentdue(double presentvalue, double j, std::int32_t m, std::int32_t n);
// R*a(n,i)*v^k: the first payment at the end of period k+1.
double deferred(double payment, double j, std::int32_t m, std::int32_t n, std::int32_t k);

struct perpetuity {
  double ordinary;  // R/i
  double due;       // R/i + R
  double growing;   // R/(i - g)
};
// g is the growth per period as a fraction. A perpetuity needs i > 0, and
// the growing one i > g.
perpetuity perpetuities(double payment, double j, std::int32_t m, double growth);
// The two conditions, for a menu to check after the rate and the growth.
void checkperpetuityrate(double j, std::int32_t m);
void checkgrowth(double j, std::int32_t m, double growth);

}  // namespace quantelo::annuitiesdue
