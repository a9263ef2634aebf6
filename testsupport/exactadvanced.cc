#include "testsupport/exactadvanced.h"

#include <gmpxx.h>

#include <cfloat>
#include <cmath>
#include <string>

#include "console/domainerrors.h"
#include "testsupport/exactmodel.h"
#include "testsupport/exactschedules.h"

namespace exactadvanced {

namespace {

namespace err = console::err;
constexpr int overflow = 3;
const real zero(0.0), one(1.0);

real whole(double x) { return real(x); }

// A count of cents as a real, exactly: in two halves that doubles hold.
real exactly(std::int64_t c) {
  return real(static_cast<double>(c >> 32)) * real(4294967296.0) +
         real(static_cast<double>(c & 0xffffffff));
}
real magnitude(const real& x) { return x < zero ? -x : x; }

// Where e^x lies beyond the range of the extended arithmetic, 2^16384,
// in which the program forms the growth and discount factors.
bool beyondrange(const real& x) {
  static const real limit = real(16384.0) * exactannuities::log(real(2.0));
  return limit < x;
}

bool beyonddouble(const real& x) {
  static const real largest = real(DBL_MAX) + real(std::ldexp(1.0, 970));
  return !(magnitude(x) < largest);
}

// The checks of the loan, the payments a year and the rate per period.
int loanchecks(double loan, std::int64_t& cents) {
  if (!exactschedules::tocents(loan, cents)) return err::scheduleamount;
  if (cents <= 0) return err::loansize;
  return 0;
}

int ratechecks(double j, std::int32_t m) {
  if (m < 1) return err::periodsayear;
  if (!(exactmodel::exact(j) / m > -1)) return err::annuityrate;
  return 0;
}

// a(n,i) for the rate per period i.
real presentfactor(const real& i, std::int32_t n) {
  if (mpfr_zero_p(i.get())) return whole(n);
  return -exactannuities::expm1(-(whole(n) * exactannuities::log1p(i))) / i;
}

}  // namespace

disclosure annualpercentagerate(double loan, double fees, double j, std::int32_t m,
                                std::int32_t n) {
  disclosure d;
  std::int64_t lent = 0, feecents = 0;
  if ((d.error = loanchecks(loan, lent)) != 0) return d;
  if (!exactschedules::tocents(fees, feecents)) return d.error = err::scheduleamount, d;
  if (feecents < 0 || feecents >= lent) return d.error = err::loanfees, d;
  if ((d.error = ratechecks(j, m)) != 0) return d;
  if (n < 1) return d.error = err::annuityperiods, d;
  exactannuities::outcome r = exactannuities::paymentfrompresentvalue(loan, j, m, n);
  if (r.error != 0) return d.error = r.error, d;
  if (!exactschedules::tocents(r.results[0], d.payment, d.undecided))
    return d.error = err::scheduleamount, d;
  d.financed = lent - feecents;
  mpz_class total = mpz_class(std::to_string(d.payment)) * n;
  if (abs(total) >= mpz_class("100000000000000000")) return d.error = err::scheduleamount, d;
  d.total = d.payment * static_cast<std::int64_t>(n);
  d.charge = d.total - d.financed;
  if (d.payment <= 0) return d;
  // i* with a(n,i*) = financed/R, where a(n,i) - c changes sign on the
  // bracket of the program's search.
  real c = exactly(d.financed) / exactly(d.payment);
  real lo(-0.9999), hi(1e4);
  bool lobelow = presentfactor(lo, n) - c < zero;
  if (lobelow == (presentfactor(hi, n) - c < zero)) return d;
  real i = exactannuities::annuityroot(c, n, lo, hi);
  d.rated = true;
  d.apr = whole(m) * i;
  d.effective = exactannuities::expm1(whole(m) * exactannuities::log1p(i));
  if (beyonddouble(d.effective)) d.error = overflow;
  return d;
}

balloonloan balloon(double loan, double j, std::int32_t m, std::int32_t n, double b) {
  balloonloan out;
  std::int64_t balance = 0;
  if ((out.error = loanchecks(loan, balance)) != 0) return out;
  if ((out.error = ratechecks(j, m)) != 0) return out;
  if (n < 1 || n > 9999) return out.error = err::scheduleperiods, out;
  real i = real(j) / whole(m);
  real t = whole(n) * exactannuities::log1p(i);
  real vn = exactannuities::exp(-t);
  real level = real(loan) - real(b) * vn;
  out.undecided = magnitude(level) < real(loan) * real(1e-15);
  if (!(b >= 0) || !(zero < level)) return out.error = err::balloon, out;
  if (beyondrange(-t)) return out.error = overflow, out;
  // (L - B*v^n)/a(n,i); (L - B)/n at i = 0.
  real payment = level / presentfactor(i, n);
  if (beyonddouble(payment)) return out.error = overflow, out;
  bool open = false;
  if (!exactschedules::tocents(payment, out.payment, open)) return out.error = err::scheduleamount, out;
  out.undecided = out.undecided || open;
  constexpr std::int64_t limit = 100'000'000'000'000'000;
  auto fits = [&](std::int64_t v) { return v < limit && v > -limit; };
  std::int64_t interest = 0;
  const exactschedules::rateperperiod rate(j, m);
  for (std::int32_t k = 1; k <= n; ++k) {
    if (!rate.interest(balance, interest) || !fits(balance + interest))
      return out.error = err::scheduleamount, out;
    if (k == n) break;
    balance = balance + interest - out.payment;
    if (!fits(balance)) return out.error = err::scheduleamount, out;
  }
  out.last = balance + interest;
  return out;
}

exactannuities::outcome growing(double payment, double g, double j, std::int32_t m,
                                std::int32_t n) {
  if (!(g > -1)) return {err::annuitygrowth, {}};
  if (int e = ratechecks(j, m)) return {e, {}};
  if (n < 1) return {err::annuityperiods, {}};
  real i = real(j) / whole(m);
  real G(g), R(payment), nn = whole(n);
  real growth = nn * exactannuities::log1p(i);
  real ratio = nn * (exactannuities::log1p(G) - exactannuities::log1p(i));
  if (beyondrange(growth) || beyondrange(ratio)) return {overflow, {}};
  real pv, amount;
  // g = i exactly where g*m = j: 256 bits hold the product of a double and
  // a count whole.
  real gm = G * whole(m);
  if (mpfr_equal_p(gm.get(), real(j).get())) {
    pv = nn * R / (one + i);
    amount = nn * R * exactannuities::exp((nn - one) * exactannuities::log1p(i));
  } else {
    // 1 - ((1+g)/(1+i))^n and (1+i)^n - (1+g)^n through expm1, so that
    // rates far below the bits kept (10^-280 a period) keep their value.
    real gap = i - G;
    pv = R * -exactannuities::expm1(ratio) / gap;
    amount = R * exactannuities::exp(nn * exactannuities::log1p(G)) * exactannuities::expm1(-ratio) /
             gap;
  }
  if (beyonddouble(pv) || beyonddouble(amount)) return {overflow, {}};
  return {0, {pv, amount}};
}

verdict shownalike(double got, const real& exact, int decimals, double relative) {
  real scale(std::pow(10.0, decimals));
  real scaled = exact * scale;
  if (real(1e12) < magnitude(scaled)) {
    return magnitude(real(got) - exact) < magnitude(exact) * real(relative) ? verdict::same
                                                                           : verdict::differs;
  }
  real down, nearest, program;
  mpfr_floor(down.get(), scaled.get());
  if (magnitude(scaled - (down + real(0.5))) < magnitude(scaled) * real(1e-14) + real(1e-6))
    return verdict::undecided;
  mpfr_round(nearest.get(), scaled.get());
  real shown = real(got) * scale;
  mpfr_round(program.get(), shown.get());
  return mpfr_equal_p(nearest.get(), program.get()) ? verdict::same : verdict::differs;
}

}  // namespace exactadvanced
