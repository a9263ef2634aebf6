#include "testsupport/exactbonds.h"

#include <gmpxx.h>
#include <mpfr.h>

namespace exactbonds {

namespace cal = exactmodel::calendar;
using exactannuities::exp;
using exactannuities::expm1;
using exactannuities::log1p;

namespace {

real whole(std::int64_t n) { return real(static_cast<double>(n)); }

// v^t = (1+i)^-t.
real discounted(const real& i, const real& t) { return exp(-(t * log1p(i))); }

bool iszero(const real& x) { return !(x < real(0.0)) && !(real(0.0) < x); }

// The coupon date k periods before maturity.
date coupondate(const date& maturity, std::int32_t m, std::int64_t k) {
  std::int64_t total = maturity.year * 12 + (maturity.month - 1) - k * (12 / m);
  std::int64_t year = total / 12, month = total % 12 + 1;
  std::int64_t length = cal::monthlength(year, month);
  bool monthend = maturity.day == cal::monthlength(maturity.year, maturity.month);
  return {year, month, monthend || maturity.day > length ? length : maturity.day};
}

// The cash flows of a bond between coupon dates: c at t = k-1+w periods,
// k = 1 to N, and the redemption at N-1+w. The sums of CF*v^t and of
// t*CF*v^t, term by term up to 60 coupons (each power of v from the
// last); beyond, by the geometric series sum v^k = v(1-v^N)/(1-v) and
// sum k*v^k = v(1-(N+1)v^N+N*v^(N+1))/(1-v)^2.
struct sums {
  real value, weighted;
};
sums flows(const real& c, const real& redemption, const real& w, const real& i, std::int64_t n) {
  real one(1.0);
  real last = whole(n) - one + w;
  real tail = redemption * discounted(i, last);
  sums s{tail, last * tail};
  if (n <= 60) {
    // v^(k-1+w) from v^w by factors of v: at 256 bits the products lose
    // nothing that shows.
    real v = one / (one + i);
    real power = discounted(i, w);
    for (std::int64_t k = 1; k <= n; k++) {
      real t = whole(k) - one + w;
      real term = c * power;
      s.value = s.value + term;
      s.weighted = s.weighted + t * term;
      power = power * v;
    }
    return s;
  }
  real shift = discounted(i, w - one);  // v^(w-1)
  real geometric, increasing;
  if (iszero(i)) {
    geometric = whole(n);
    increasing = whole(n) * whole(n + 1) / real(2.0);
  } else {
    real v = one / (one + i);
    real vn = discounted(i, whole(n));
    geometric = v * (one - vn) / (one - v);
    increasing = v * (one - whole(n + 1) * vn + whole(n) * vn * v) / ((one - v) * (one - v));
  }
  s.value = s.value + c * shift * geometric;
  s.weighted = s.weighted + c * shift * (increasing - (one - w) * geometric);
  return s;
}

struct pieces {
  period p;
  real c, w, accrued;
};
pieces piecesof(const security& s) {
  period p = couponperiod(s);
  real c = real(s.couponrate) * real(100.0) / whole(s.m);
  return {p, c, p.dsc / p.e, c * p.a / p.e};
}

real dirtyat(const pieces& q, const security& s, const real& yield, sums& f) {
  real i = yield / whole(s.m);
  f = flows(q.c, real(s.redemption), q.w, i, q.p.coupons);
  if (q.p.coupons == 1) return (real(s.redemption) + q.c) / (real(1.0) + q.w * i);
  return f.value;
}

}  // namespace

couponprice priceoncoupondate(double face, double redemption, double couponrate, double yield,
                              std::int32_t m, std::int32_t n) {
  real i = real(yield) / whole(m);
  real coupon = real(face) * real(couponrate) / whole(m);
  real price = real(redemption) * discounted(i, whole(n));
  if (n <= 60) {
    real v = real(1.0) / (real(1.0) + i);
    real power = v;
    for (std::int32_t k = 1; k <= n; k++) {
      price = price + coupon * power;
      power = power * v;
    }
  } else {
    price = price + coupon * (iszero(i) ? whole(n) : (real(1.0) - discounted(i, whole(n))) / i);
  }
  return {price, price - real(redemption)};
}

namespace {

// q rounded to a whole number, halves away from zero.
std::int64_t roundedaway(const mpq_class& q) {
  mpq_class magnitude = abs(q) + mpq_class(1, 2);
  mpz_class whole = magnitude.get_num() / magnitude.get_den();
  if (q < 0) whole = -whole;
  return whole.get_si();
}

std::int64_t product(std::int64_t cents, double x, std::int32_t m) {
  return roundedaway(mpq_class(mpz_class(static_cast<long>(cents))) * mpq_class(x) / m);
}

}  // namespace

bondschedule premiumschedule(double face, double redemption, double couponrate, double yield,
                             std::int32_t m, std::int32_t n) {
  bondschedule out;
  real scaled = priceoncoupondate(face, redemption, couponrate, yield, m, n).price * real(100.0);
  real down;
  mpfr_floor(down.get(), scaled.get());
  real distance = scaled - down - real(0.5);
  real magnitude = scaled < real(0.0) ? -scaled : scaled;
  real absdistance = distance < real(0.0) ? -distance : distance;
  out.undecided = absdistance < magnitude * real(1e-9);
  real nearest;
  mpfr_round(nearest.get(), scaled.get());
  out.opening = static_cast<std::int64_t>(nearest.todouble());
  std::int64_t coupon = product(roundedaway(mpq_class(face) * 100), couponrate, m);
  std::int64_t c = roundedaway(mpq_class(redemption) * 100);
  std::int64_t book = out.opening;
  for (std::int32_t k = 1; k <= n; k++) {
    std::int64_t interest = k == n ? c - book + coupon : product(book, yield, m);
    std::int64_t amortization = coupon - interest;
    book = book - amortization;
    out.rows.push_back({coupon, interest, amortization, book});
  }
  return out;
}

period couponperiod(const security& s) {
  std::int64_t settle = cal::julianday(s.settlement);
  std::int64_t k = 1;
  while (cal::julianday(coupondate(s.maturity, s.m, k)) > settle) k++;
  period p{coupondate(s.maturity, s.m, k), coupondate(s.maturity, s.m, k - 1), k, {}, {}, {}};
  cal::counts since = cal::daysbetween(p.previous, s.settlement);
  std::int64_t a = s.basis == 0 ? since.us : s.basis == 4 ? since.european : since.actual;
  if (since.actual == 0) a = 0;
  p.a = whole(a);
  if (s.basis == 1) {
    p.e = whole(cal::daysbetween(p.previous, p.next).actual);
  } else {
    p.e = real(s.basis == 3 ? 365.0 : 360.0) / whole(s.m);
  }
  p.dsc = s.basis == 0 || s.basis == 4 ? p.e - p.a
                                       : whole(cal::daysbetween(s.settlement, p.next).actual);
  return p;
}

real cleanprice(const security& s, const real& yield) {
  pieces q = piecesof(s);
  sums f;
  return dirtyat(q, s, yield, f) - q.accrued;
}

price pricebetweencoupons(const security& s, double yield) {
  pieces q = piecesof(s);
  sums f;
  real dirty = dirtyat(q, s, yield, f);
  real macaulay = f.weighted / f.value / whole(s.m);
  return {dirty - q.accrued, q.accrued, dirty, macaulay,
          macaulay / (real(1.0) + real(yield) / whole(s.m))};
}

namespace {

struct generalrate {
  real i, log1pi, n;
  bool zero;
};
generalrate rateof(const generalterms& t) {
  real log1pi = log1p(real(t.j) / whole(t.m)) * whole(t.m) / whole(t.p);
  return {expm1(log1pi), log1pi, whole(t.p) * real(t.years), t.j == 0};
}

}  // namespace

real rateperpayment(const generalterms& t) { return rateof(t).i; }

generalvalues amountandvalue(double payment, const generalterms& t) {
  generalrate r = rateof(t);
  real s = r.zero ? r.n : expm1(r.n * r.log1pi) / r.i;
  real a = r.zero ? r.n : -expm1(-(r.n * r.log1pi)) / r.i;
  real one(1.0);
  return {real(payment) * s, real(payment) * a, real(payment) * s * (one + r.i),
          real(payment) * a * (one + r.i)};
}

generalpayments paymentsfrompresentvalue(double presentvalue, const generalterms& t) {
  generalrate r = rateof(t);
  real a = r.zero ? r.n : -expm1(-(r.n * r.log1pi)) / r.i;
  real ordinary = real(presentvalue) / a;
  return {ordinary, ordinary / (real(1.0) + r.i)};
}

generalpayments paymentsfromamount(double amount, const generalterms& t) {
  generalrate r = rateof(t);
  real s = r.zero ? r.n : expm1(r.n * r.log1pi) / r.i;
  real ordinary = real(amount) / s;
  return {ordinary, ordinary / (real(1.0) + r.i)};
}

}  // namespace exactbonds
