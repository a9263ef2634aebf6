#include "testsupport/exactgrowth.h"

#include <gmpxx.h>

#include <cmath>

#include "testsupport/exactmodel.h"

namespace exactmodel {

namespace {

constexpr mpfr_prec_t bits = 256;
constexpr mpfr_rnd_t nearest = MPFR_RNDN;

// MPFR's widest exponent range for the time of one calculation; the
// caller's (the mpfr backend keeps the extended format's) given back.
class widerange {
 public:
  widerange() : emin_(mpfr_get_emin()), emax_(mpfr_get_emax()) {
    mpfr_set_emin(mpfr_get_emin_min());
    mpfr_set_emax(mpfr_get_emax_max());
  }
  widerange(const widerange&) = delete;
  widerange& operator=(const widerange&) = delete;
  ~widerange() {
    mpfr_set_emin(emin_);
    mpfr_set_emax(emax_);
  }

 private:
  mpfr_exp_t emin_, emax_;
};

real fromrational(const rational& q) {
  real r;
  mpfr_set_q(r.get(), q.get_mpq_t(), nearest);
  return r;
}

real fromdouble(double x) {
  real r;
  mpfr_set_d(r.get(), x, nearest);
  return r;
}

template <int (*f)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t)>
real apply(const real& x) {
  real r;
  f(r.get(), x.get(), nearest);
  return r;
}

template <int (*f)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t)>
real apply(const real& x, const real& y) {
  real r;
  f(r.get(), x.get(), y.get(), nearest);
  return r;
}

// An exact 0 times any real is 0, also where the real (e^y for a huge y)
// lies beyond MPFR's range and stands as an infinity.
real mul(const real& x, const real& y) {
  if (mpfr_zero_p(x.get()) || mpfr_zero_p(y.get())) return real{};
  return apply<mpfr_mul>(x, y);
}
real div(const real& x, const real& y) { return apply<mpfr_div>(x, y); }
real neg(const real& x) { return apply<mpfr_neg>(x); }
real exp(const real& x) { return apply<mpfr_exp>(x); }
real expm1(const real& x) { return apply<mpfr_expm1>(x); }

// ln(1 + x) for an exact x > -1.
real lnoneplus(const rational& x) {
  if (x > rational(-1, 2) && x < rational(1, 2)) return apply<mpfr_log1p>(fromrational(x));
  return apply<mpfr_log>(fromrational(1 + x));
}

// ln(1 + j/m), the exact rate per period.
real periodlog(double j, std::int32_t m) { return lnoneplus(exact(j) / m); }

// The domain's conditions, in the order the formulas check them.
bool conversionsbad(std::int32_t m) { return m < 1; }
bool ratebad(double j, std::int32_t m) { return !(1 + exact(j) / m > 0); }
bool amountsbad(double p, double s) { return p == 0 || !(exact(s) / exact(p) > 0); }

exactresults failed(int error) {
  exactresults r;
  r.error = error;
  return r;
}

// The doubles' range ends where a value rounds to infinity: 2^1024 less
// half an ulp of the largest double.
exactresults finished(std::vector<real> values) {
  real limit;
  mpfr_set_ui_2exp(limit.get(), 1, 1024, nearest);
  mpfr_mul_d(limit.get(), limit.get(), 1 - 0x1p-54, nearest);
  exactresults r;
  for (const real& v : values) {
    real ratio;
    mpfr_div(ratio.get(), v.get(), limit.get(), nearest);
    mpfr_abs(ratio.get(), ratio.get(), nearest);
    if (mpfr_cmp_d(ratio.get(), 1) >= 0) r.error = 3;
    if (std::fabs(mpfr_get_d(ratio.get(), nearest) - 1) <= 1e-9) r.overflowdoubtful = true;
  }
  if (r.error == 0) r.values = std::move(values);
  return r;
}

constexpr int conversions = 60, rateperperiod = 61, amountsratio = 62, zerorate = 63, zeroterm = 64;

}  // namespace

real::real() {
  mpfr_init2(value_, bits);
  mpfr_set_zero(value_, 1);
}
real::real(const real& other) {
  mpfr_init2(value_, bits);
  mpfr_set(value_, other.value_, nearest);
}
real& real::operator=(const real& other) {
  mpfr_set(value_, other.value_, nearest);
  return *this;
}
real::~real() { mpfr_clear(value_); }

exactresults compoundamount(double p, double j, std::int32_t m, double t) {
  if (conversionsbad(m)) return failed(conversions);
  if (ratebad(j, m)) return failed(rateperperiod);
  widerange range;
  real y = mul(fromrational(exact(t) * m), periodlog(j, m));
  real pv = fromdouble(p);
  return finished({mul(pv, exp(y)), mul(pv, expm1(y))});
}

exactresults compoundpresent(double s, double j, std::int32_t m, double t) {
  if (conversionsbad(m)) return failed(conversions);
  if (ratebad(j, m)) return failed(rateperperiod);
  widerange range;
  real y = neg(mul(fromrational(exact(t) * m), periodlog(j, m)));
  real sv = fromdouble(s);
  return finished({mul(sv, exp(y)), neg(mul(sv, expm1(y)))});
}

exactresults compoundequivalent(double j, std::int32_t m, std::int32_t m2) {
  if (conversionsbad(m) || conversionsbad(m2)) return failed(conversions);
  if (ratebad(j, m)) return failed(rateperperiod);
  widerange range;
  real lne = mul(fromdouble(m), periodlog(j, m));  // ln(1 + e)
  real m2v = fromdouble(m2);
  return finished({expm1(lne), mul(m2v, expm1(div(lne, m2v)))});
}

exactresults compoundtime(double p, double s, double j, std::int32_t m) {
  if (amountsbad(p, s)) return failed(amountsratio);
  if (j == 0) return failed(zerorate);
  if (conversionsbad(m)) return failed(conversions);
  if (ratebad(j, m)) return failed(rateperperiod);
  widerange range;
  real n = div(lnoneplus(exact(s) / exact(p) - 1), periodlog(j, m));
  return finished({n, div(n, fromdouble(m))});
}

exactresults compoundrate(double p, double s, std::int32_t m, double t) {
  if (amountsbad(p, s)) return failed(amountsratio);
  if (conversionsbad(m)) return failed(conversions);
  if (t == 0) return failed(zeroterm);
  widerange range;
  real lnratio = lnoneplus(exact(s) / exact(p) - 1);
  real perperiod = expm1(div(lnratio, fromrational(exact(t) * m)));
  return finished({perperiod, mul(fromdouble(m), perperiod), expm1(div(lnratio, fromdouble(t)))});
}

exactresults continuousforce(double j, std::int32_t m) {
  if (conversionsbad(m)) return failed(conversions);
  if (ratebad(j, m)) return failed(rateperperiod);
  widerange range;
  real delta = mul(fromdouble(m), periodlog(j, m));
  std::vector<real> values = {expm1(delta), delta};
  for (int k : {1, 2, 4, 12, 365}) {
    real kv = fromdouble(k);
    values.push_back(mul(kv, expm1(div(delta, kv))));
  }
  return finished(std::move(values));
}

exactresults continuouscompounding(double p, double delta, double t) {
  widerange range;
  real y = fromrational(exact(delta) * exact(t));
  real pv = fromdouble(p);
  return finished({mul(pv, exp(y)), mul(pv, expm1(y)), mul(pv, exp(neg(y)))});
}

exactresults continuousannuity(double r, double delta, double t) {
  widerange range;
  if (delta == 0) {
    real limit = fromrational(exact(r) * exact(t));
    return finished({limit, limit});
  }
  real y = fromrational(exact(delta) * exact(t));
  real rv = fromdouble(r), dv = fromdouble(delta);
  return finished({div(mul(rv, neg(expm1(neg(y)))), dv), div(mul(rv, expm1(y)), dv)});
}

exactresults continuouscompare(double p, double j, double t) {
  if (ratebad(j, 1)) return failed(rateperperiod);
  widerange range;
  real pv = fromdouble(p);
  std::vector<real> values;
  for (int m : {1, 2, 4, 12, 52, 365}) {
    values.push_back(mul(pv, exp(mul(fromrational(exact(t) * m), periodlog(j, m)))));
  }
  values.push_back(mul(pv, exp(fromrational(exact(j) * exact(t)))));
  return finished(std::move(values));
}

verdict shows(const real& exactvalue, double computed, int decimals, double scale) {
  if (!std::isfinite(computed)) return verdict::different;
  widerange range;
  real unit;  // scale * 10^decimals, exact
  mpfr_set_d(unit.get(), scale, nearest);
  for (int k = 0; k < decimals; ++k) mpfr_mul_ui(unit.get(), unit.get(), 10, nearest);
  // Within 2^-48 (relative) of the exact value, or below the doubles'
  // normal range where the exact value is: the accuracy that the digits
  // need, checked also where there are too many of them to decide.
  real error;
  mpfr_sub_d(error.get(), exactvalue.get(), computed, nearest);
  mpfr_abs(error.get(), error.get(), nearest);
  real allowed;
  mpfr_abs(allowed.get(), exactvalue.get(), nearest);
  mpfr_mul_2si(allowed.get(), allowed.get(), -48, nearest);
  mpfr_add_d(allowed.get(), allowed.get(), 0x1p-1022, nearest);
  if (mpfr_greater_p(error.get(), allowed.get())) return verdict::different;
  real v = mul(exactvalue, unit);
  real w = mul(fromdouble(computed), unit);
  real shownexact, shownours;
  mpfr_round(shownexact.get(), v.get());  // to nearest, halves away from zero
  mpfr_round(shownours.get(), w.get());
  // The distance of v to the nearest half unit, 1/2 - |v - round(v)|,
  // against 10^-9 |v|.
  real distance;
  mpfr_sub(distance.get(), v.get(), shownexact.get(), nearest);
  mpfr_abs(distance.get(), distance.get(), nearest);
  mpfr_d_sub(distance.get(), 0.5, distance.get(), nearest);
  real band;
  mpfr_abs(band.get(), v.get(), nearest);
  mpfr_mul_d(band.get(), band.get(), 1e-9, nearest);
  if (mpfr_lessequal_p(distance.get(), band.get())) return verdict::undecided;
  return mpfr_equal_p(shownexact.get(), shownours.get()) ? verdict::same : verdict::different;
}


std::string difference(const programresults& ours, const exactresults& model,
                       const std::vector<shownas>& how, int* undecided) {
  auto count = [undecided] {
    if (undecided != nullptr) ++*undecided;
  };
  if (model.overflowdoubtful) {
    count();
    return "";
  }
  if (ours.error != model.error) {
    return "error " + std::to_string(ours.error) + ", model " + std::to_string(model.error);
  }
  if (ours.error != 0) return "";
  if (ours.values.size() != model.values.size()) return "a different number of values";
  for (std::size_t k = 0; k < ours.values.size(); ++k) {
    const shownas& h = how.size() == 1 ? how[0] : how.at(k);
    verdict v = shows(model.values[k], ours.values[k], h.decimals, h.scale);
    if (v == verdict::undecided) count();
    if (v == verdict::different) {
      char text[120];
      mpfr_snprintf(text, sizeof text, "value %d: %.17g, exact %.25Rg", static_cast<int>(k + 1),
                    ours.values[k], model.values[k].get());
      return text;
    }
  }
  return "";
}

}  // namespace exactmodel
