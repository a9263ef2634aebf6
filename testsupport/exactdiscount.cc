#include "testsupport/exactdiscount.h"

namespace exactmodel::discount {

namespace {

// The error numbers of the conditions, as the manual gives them.
constexpr int yearlength = 52;
constexpr int discountexhausted = 53;
constexpr int ratebelowminus = 54;
constexpr int billterm = 55;
constexpr int billprice = 56;

results failed(int error, bool nearedge = false) { return {{}, error, nearedge}; }

// Whether a divisor lies within 10^-9 of 0.
bool nearzero(const rational& divisor) { return abs(divisor) < rational(1, 1000000000); }

rational part(double d, std::int32_t t, std::int32_t y) {
  return exact(d) * rational(t) / rational(y);
}

// sqrt(x) for x >= 0, bracketed within 2^-400 relative.
bracket squareroot(const rational& x) {
  // floor(sqrt(num * den * 4^k)) / (den * 2^k) <= sqrt(num/den) < (that + 1) / (den * 2^k)
  constexpr unsigned long k = 400;
  mpz_class scaled = x.get_num() * x.get_den();
  scaled <<= 2 * k;
  mpz_class root;
  mpz_sqrt(root.get_mpz_t(), scaled.get_mpz_t());
  mpz_class denominator = x.get_den();
  denominator <<= k;
  return {rational(root, denominator), rational(root + 1, denominator)};
}

}  // namespace

results bank(double s, double d, std::int32_t t, std::int32_t y) {
  if (y <= 0) return failed(yearlength);
  rational q = part(d, t, y);
  rational discount = exact(s) * q;
  return {{point(discount), point(exact(s) - discount)}, 0, nearzero(1 - q)};
}

results maturity(double p, double d, std::int32_t t, std::int32_t y) {
  if (y <= 0) return failed(yearlength);
  rational q = part(d, t, y);
  if (q >= 1) return failed(discountexhausted, nearzero(1 - q));
  rational value = exact(p) / (1 - q);
  return {{point(value), point(value - exact(p))}, 0, nearzero(1 - q)};
}

results equivalent(double r, std::int32_t t, std::int32_t y) {
  if (y <= 0) return failed(yearlength);
  rational q = part(r, t, y);
  bool nearedge = nearzero(1 - q) || nearzero(1 + q);
  if (q >= 1) return failed(discountexhausted, nearedge);
  if (1 + q <= 0) return failed(ratebelowminus, nearedge);
  return {{point(exact(r) / (1 - q)), point(exact(r) / (1 + q))}, 0, nearedge};
}

results note(double f, double i, std::int32_t t1, double d, std::int32_t t2, std::int32_t y) {
  if (y <= 0) return failed(yearlength);
  rational growth = 1 + part(i, t1, y);
  rational q = part(d, t2, y);
  rational maturity = exact(f) * growth;
  rational discount = maturity * q;
  return {{point(maturity), point(discount), point(maturity - discount)},
          0,
          nearzero(growth) || nearzero(1 - q)};
}

results bill(std::int32_t t, double d) {
  if (t < 1 || t > 365) return failed(billterm);
  rational q = exact(d) * rational(t) / 360;
  bool nearedge = nearzero(1 - q);
  if (q >= 1) return failed(billprice, nearedge);
  rational price = 100 * (1 - q);
  rational remaining = 360 - exact(d) * rational(t);
  rational moneymarket = 360 * exact(d) / remaining;
  if (t <= 182)
    return {{point(price), point(moneymarket), point(365 * exact(d) / remaining)}, 0, nearedge};
  rational years = rational(t) / 365;
  rational a = 2 * years - 1;  // above 0 beyond 182 days
  bracket root = squareroot(years * years - a * (1 - 100 / price));
  return {{point(price), point(moneymarket),
           {(2 * root.low - 2 * years) / a, (2 * root.high - 2 * years) / a}},
          0,
          nearedge};
}

}  // namespace exactmodel::discount
