#include "testsupport/exactannuities.h"

#include <cfloat>
#include <cmath>

#include "console/domainerrors.h"

namespace exactannuities {

namespace {

constexpr mpfr_prec_t bits = 256;
namespace err = console::err;
constexpr int overflow = 3;

// Every operation of the model runs with MPFR's widest exponent range and
// leaves the range and the flags as it found them, which the program's
// own arithmetic may use.
class widerange {
 public:
  widerange()
      : emin_(mpfr_get_emin()), emax_(mpfr_get_emax()), flags_(mpfr_flags_save()) {
    mpfr_set_emin(mpfr_get_emin_min());
    mpfr_set_emax(mpfr_get_emax_max());
  }
  ~widerange() {
    mpfr_set_emin(emin_);
    mpfr_set_emax(emax_);
    mpfr_flags_restore(flags_, MPFR_FLAGS_ALL);
  }
  widerange(const widerange&) = delete;
  widerange& operator=(const widerange&) = delete;

 private:
  mpfr_exp_t emin_, emax_;
  mpfr_flags_t flags_;
};

template <int (*operation)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t)>
real binary(const real& a, const real& b) {
  widerange range;
  real r;
  operation(r.get(), a.get(), b.get(), MPFR_RNDN);
  return r;
}

template <int (*operation)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t)>
real unary(const real& a) {
  widerange range;
  real r;
  operation(r.get(), a.get(), MPFR_RNDN);
  return r;
}

real whole(double x) { return real(x); }

// ln 2^16384: where (1+i)^n leaves the range of the extended arithmetic,
// in which the program computes the growth factors.
const real& extendedlimit() {
  static const real limit = real(16384.0) * log(real(2.0));
  return limit;
}

// Whether e^x, for the growth factor x = n*ln(1+i), lies beyond that range.
bool beyondrange(const real& x) { return extendedlimit() < x; }

bool beyonddouble(const real& x) {
  static const real largest = real(DBL_MAX) + real(std::ldexp(1.0, 970));  // half an ulp above
  real magnitude = x < real(0.0) ? -x : x;
  return !(magnitude < largest);
}

// The results, or error 3 where one of them lies beyond the double range.
outcome results(std::vector<real> values) {
  for (const real& v : values) {
    if (beyonddouble(v)) return {overflow, {}};
  }
  return {0, std::move(values)};
}

outcome failed(int error) { return {error, {}}; }

// The rate per period j/m; the domain errors of the rate and of m.
struct periodrate {
  int error = 0;
  real i;
  real log1pi;
  bool zero = false;
};

periodrate perperiod(double j, std::int32_t m) {
  periodrate r;
  if (m < 1) {
    r.error = err::periodsayear;
    return r;
  }
  r.i = real(j) / whole(m);
  if (!(real(-1.0) < r.i)) {
    r.error = err::annuityrate;
    return r;
  }
  r.zero = j == 0;
  r.log1pi = log1p(r.i);
  return r;
}

real amountfactor(const periodrate& r, const real& n) {
  return r.zero ? n : expm1(n * r.log1pi) / r.i;
}
real presentfactor(const periodrate& r, const real& n) {
  return r.zero ? n : -expm1(-(n * r.log1pi)) / r.i;
}

// s(n,i) - n (alpha = n) or n - a(n,i) (alpha = -n): where n*i is tiny,
// these lie far below n, beyond the bits kept, and come from their series
// sum over k >= 2 of binomial(alpha, k)*i^(k-1); elsewhere as written.
real excess(const periodrate& r, double n, double alpha) {
  real nn(n);
  real ni = nn * r.i;
  if (r.zero) return real(0.0);
  if (!((ni < real(0.0) ? -ni : ni) < real(1e-6))) {
    return alpha > 0 ? amountfactor(r, nn) - nn : nn - presentfactor(r, nn);
  }
  real a(alpha);
  real coefficient = a, power(1.0), sum;
  for (int k = 2; k <= 60; k++) {
    coefficient = coefficient * (a - real(k - 1.0)) / real(static_cast<double>(k));
    power = power * r.i;
    sum = sum + coefficient * power;
  }
  return sum;
}

// The growth factor n*ln(1+i) beyond the range, upward or downward.
bool growsbeyond(const periodrate& r, const real& n) { return beyondrange(n * r.log1pi); }
bool shrinksbeyond(const periodrate& r, const real& n) { return beyondrange(-(n * r.log1pi)); }

}  // namespace

real::real() { mpfr_init2(value_, bits); mpfr_set_zero(value_, 1); }
real::real(double x) { mpfr_init2(value_, bits); mpfr_set_d(value_, x, MPFR_RNDN); }
real::real(const real& other) { mpfr_init2(value_, bits); mpfr_set(value_, other.value_, MPFR_RNDN); }
real& real::operator=(const real& other) {
  if (this != &other) mpfr_set(value_, other.value_, MPFR_RNDN);
  return *this;
}
real::~real() { mpfr_clear(value_); }

double real::todouble() const {
  widerange range;
  return mpfr_get_d(value_, MPFR_RNDN);
}

std::string real::text() const {
  widerange range;
  char buffer[80];
  mpfr_snprintf(buffer, sizeof buffer, "%.30Rg", value_);
  return buffer;
}

real operator+(const real& a, const real& b) { return binary<mpfr_add>(a, b); }
real operator-(const real& a, const real& b) { return binary<mpfr_sub>(a, b); }
real operator*(const real& a, const real& b) { return binary<mpfr_mul>(a, b); }
real operator/(const real& a, const real& b) { return binary<mpfr_div>(a, b); }
real operator-(const real& a) { return unary<mpfr_neg>(a); }
bool operator<(const real& a, const real& b) { return mpfr_less_p(a.get(), b.get()) != 0; }
real exp(const real& x) { return unary<mpfr_exp>(x); }
real expm1(const real& x) { return unary<mpfr_expm1>(x); }
real log(const real& x) { return unary<mpfr_log>(x); }
real log1p(const real& x) { return unary<mpfr_log1p>(x); }

agreement compare(double shown, const real& exact, int decimals) {
  widerange range;
  real scale(std::pow(10.0, decimals));  // exact for the few decimals shown
  real scaled = exact * scale;
  real program = real(shown) * scale;
  real down, nearest, fromprogram;
  mpfr_floor(down.get(), scaled.get());
  real tie = down + real(0.5);
  real distance = scaled - tie;
  real magnitude = scaled < real(0.0) ? -scaled : scaled;
  real window = magnitude * real(1e-9);
  if ((distance < real(0.0) ? -distance : distance) < window) return agreement::undecided;
  mpfr_round(nearest.get(), scaled.get());
  mpfr_round(fromprogram.get(), program.get());
  return mpfr_equal_p(nearest.get(), fromprogram.get()) ? agreement::same : agreement::differs;
}

outcome amount(double payment, double j, std::int32_t m, std::int32_t n) {
  if (n < 1) return failed(err::annuityperiods);
  periodrate r = perperiod(j, m);
  if (r.error) return failed(r.error);
  if (growsbeyond(r, whole(n))) return failed(overflow);
  real s = real(payment) * amountfactor(r, whole(n));
  return results({s, real(payment) * excess(r, n, n)});
}

outcome presentvalue(double payment, double j, std::int32_t m, std::int32_t n) {
  if (n < 1) return failed(err::annuityperiods);
  periodrate r = perperiod(j, m);
  if (r.error) return failed(r.error);
  if (shrinksbeyond(r, whole(n))) return failed(overflow);
  real a = real(payment) * presentfactor(r, whole(n));
  return results({a, real(payment) * excess(r, n, -static_cast<double>(n))});
}

outcome paymentfrompresentvalue(double presentvalue, double j, std::int32_t m, std::int32_t n) {
  if (n < 1) return failed(err::annuityperiods);
  periodrate r = perperiod(j, m);
  if (r.error) return failed(r.error);
  if (shrinksbeyond(r, whole(n))) return failed(overflow);
  return results({real(presentvalue) / presentfactor(r, whole(n))});
}

outcome paymentfromamount(double amount, double j, std::int32_t m, std::int32_t n) {
  if (n < 1) return failed(err::annuityperiods);
  periodrate r = perperiod(j, m);
  if (r.error) return failed(r.error);
  if (growsbeyond(r, whole(n))) return failed(overflow);
  return results({real(amount) / amountfactor(r, whole(n))});
}

outcome numberofpayments(double presentvalue, double payment, double j, std::int32_t m) {
  periodrate r = perperiod(j, m);
  if (r.error) return failed(r.error);
  real a(presentvalue), R(payment);
  if (!(a * r.i < R) || !(real(0.0) < a) || !(real(0.0) < R)) return failed(err::neversettled);
  real n = r.zero ? a / R : -log1p(-(a * r.i / R)) / r.log1pi;
  // B_k >= 0 exactly where k <= n: k is the whole part of n.
  real k;
  mpfr_floor(k.get(), n.get());
  real balance = a * exp(k * r.log1pi) - R * amountfactor(r, k);
  if (!(k < n)) return results({n, k});
  return results({n, k, balance * (real(1.0) + r.i)});
}

real annuityroot(const real& c, double n, const real& lo, const real& hi) {
  // Bisection on t = ln(1+i) until the bracket is narrow, then Newton's
  // steps in t on ln a(n,i), each kept only where it stays in the bracket.
  real tlo = log1p(lo), thi = log1p(hi);
  real nn(n);
  // ln a(n,i) - ln c, and its slope in t, (da/dt)/a, with
  // da/dt = (1+i) da/di = (n v^n - (1+i)a)/i.
  real logc = log(c);
  struct point {
    real value, slope;
  };
  auto f = [&](const real& t, bool withslope) {
    real i = expm1(t);
    if (mpfr_zero_p(i.get())) return point{log(nn) - logc, -((nn + real(1.0)) / real(2.0))};
    real vn = exp(-(nn * t));
    real a = (real(1.0) - vn) / i;
    point p{log(a) - logc, real(0.0)};
    if (withslope) p.slope = (nn * vn - (real(1.0) + i) * a) / i / a;
    return p;
  };
  bool lonegative = f(tlo, false).value < real(0.0);
  auto narrow = [&](const real& t, const real& ft) {
    ((ft < real(0.0)) == lonegative ? tlo : thi) = t;
  };
  for (int step = 0; step < 12; step++) {
    real mid = (tlo + thi) / real(2.0);
    narrow(mid, f(mid, false).value);
  }
  real t = (tlo + thi) / real(2.0);
  for (int step = 0; step < 100; step++) {
    point p = f(t, true);
    if (mpfr_zero_p(p.value.get())) break;
    narrow(t, p.value);
    real next = t - p.value / p.slope;
    if (!(tlo < next && next < thi)) next = (tlo + thi) / real(2.0);
    real change = next - t;
    t = next;
    // 2^-200 of t, or of 2^-60 near 0: far below the digits compared, and
    // far above the last bits of ln a.
    real scale = t < real(0.0) ? -t : t;
    if (scale < real(0x1p-60)) scale = real(0x1p-60);
    if ((change < real(0.0) ? -change : change) < scale * real(0x1p-200)) break;
  }
  return expm1(t);
}

outcome rate(double presentvalue, double payment, std::int32_t n, std::int32_t m) {
  if (m < 1) return failed(err::periodsayear);
  if (n < 1) return failed(err::annuityperiods);
  if (payment == 0) return {};
  real c = real(presentvalue) / real(payment);
  real lo(-0.9999), hi(1e4);
  auto a = [&](const real& i) { return -expm1(-(whole(n) * log1p(i))) / i - c; };
  real flo = a(lo), fhi = a(hi);
  if (!(real(0.0) < c) || (flo < real(0.0)) == (fhi < real(0.0))) return {};
  real i = annuityroot(c, n, lo, hi);
  real mm = whole(m);
  return results({i, mm * i, expm1(mm * log1p(i))});
}

real timevalueequation(const real& i, const timevalue& t) {
  real n(t.n);
  real q = t.start ? real(1.0) + i : real(1.0);
  real s = mpfr_zero_p(i.get()) ? n : expm1(n * log1p(i)) / i;
  return real(t.pv) * exp(n * log1p(i)) + real(t.pmt) * q * s + real(t.fv);
}

outcome solvetimevalue(int unknown, const timevalue& t) {
  periodrate r = perperiod(t.j, t.m);
  if (r.error) return failed(r.error);
  real n(t.n), pv(t.pv), pmt(t.pmt), fv(t.fv);
  real q = t.start ? real(1.0) + r.i : real(1.0);
  switch (unknown) {
    case 1: {
      if (r.zero) {
        if (t.pmt == 0) return failed(err::nounknown);
        return results({-(pv + fv) / pmt});
      }
      real numerator = pmt * q - fv * r.i, denominator = pmt * q + pv * r.i;
      if (mpfr_zero_p(denominator.get())) return failed(err::nounknown);
      // ratio = 1 + change: near 1 through log1p of the change, so that a
      // change far below the last bit of 1 counts; elsewhere the ratio.
      real ratio = numerator / denominator;
      if (!(real(0.0) < ratio)) return failed(err::nounknown);
      real change = -(r.i * (pv + fv)) / denominator;
      real magnitude = change < real(0.0) ? -change : change;
      return results({(magnitude < real(0.5) ? log1p(change) : log(ratio)) / r.log1pi});
    }
    // PV and PMT divided through by (1+i)^n, which even MPFR's range would
    // not hold for the largest n*ln(1+i).
    case 3:
      if (shrinksbeyond(r, n)) return failed(overflow);
      return results({-(pmt * q * presentfactor(r, n) + fv * exp(-(n * r.log1pi)))});
    case 4: {
      if (shrinksbeyond(r, n)) return failed(overflow);
      real factor = q * presentfactor(r, n);
      if (mpfr_zero_p(factor.get())) return failed(err::nounknown);
      return results({-(pv + fv * exp(-(n * r.log1pi))) / factor});
    }
    case 5:
      if (growsbeyond(r, n)) return failed(overflow);
      return results({-(pv * exp(n * r.log1pi) + pmt * q * amountfactor(r, n))});
    default: return failed(err::nounknown);
  }
}

outcome annuitydue(double payment, double j, std::int32_t m, std::int32_t n) {
  if (n < 1) return failed(err::annuityperiods);
  periodrate r = perperiod(j, m);
  if (r.error) return failed(r.error);
  if (growsbeyond(r, whole(n)) || shrinksbeyond(r, whole(n))) return failed(overflow);
  real R(payment), grow = real(1.0) + r.i;
  return results({R * amountfactor(r, whole(n)) * grow, R * presentfactor(r, whole(n)) * grow});
}

outcome paymentdue(double presentvalue, double j, std::int32_t m, std::int32_t n) {
  if (n < 1) return failed(err::annuityperiods);
  periodrate r = perperiod(j, m);
  if (r.error) return failed(r.error);
  if (shrinksbeyond(r, whole(n))) return failed(overflow);
  return results({real(presentvalue) / (presentfactor(r, whole(n)) * (real(1.0) + r.i))});
}

outcome deferred(double payment, double j, std::int32_t m, std::int32_t n, std::int32_t k) {
  if (n < 1) return failed(err::annuityperiods);
  if (k < 0) return failed(err::deferment);
  periodrate r = perperiod(j, m);
  if (r.error) return failed(r.error);
  if (shrinksbeyond(r, whole(n)) || shrinksbeyond(r, whole(k))) return failed(overflow);
  return results({real(payment) * presentfactor(r, whole(n)) * exp(-(whole(k) * r.log1pi))});
}

outcome perpetuities(double payment, double j, std::int32_t m, double growth) {
  periodrate r = perperiod(j, m);
  if (r.error) return failed(r.error);
  if (!(real(0.0) < r.i)) return failed(err::perpetuityrate);
  if (!(real(growth) < r.i)) return failed(err::perpetuitygrowth);
  real R(payment);
  return results({R / r.i, R / r.i + R, R / (r.i - real(growth))});
}

}  // namespace exactannuities
