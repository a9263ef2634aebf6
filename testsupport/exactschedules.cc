#include "testsupport/exactschedules.h"

#include <gmpxx.h>

#include <cmath>

#include "console/domainerrors.h"
#include "testsupport/exactmodel.h"

namespace exactschedules {

namespace err = console::err;
using exactmodel::rational;
using exactannuities::real;

namespace {

const mpz_class limit("100000000000000000");  // 10^15 in cents
const mpz_class two32("4294967296");

// |x| rounded to a whole number, halves up, with x's sign.
mpz_class halfaway(const rational& x) {
  rational shifted = abs(x) + rational(1, 2);
  mpz_class whole;
  mpz_fdiv_q(whole.get_mpz_t(), shifted.get_num_mpz_t(), shifted.get_den_mpz_t());
  return sgn(x) < 0 ? mpz_class(-whole) : whole;
}

// A 64-bit count as GMP's integer and back, in 32-bit halves, so that
// builds whose long has 32 bits convert them whole too.
mpz_class big(std::int64_t v) {
  mpz_class high(static_cast<long>(v >> 32));
  return high * two32 + mpz_class(static_cast<unsigned long>(v & 0xffffffff));
}

// Whole cents within the limit; false beyond it.
bool fits(const mpz_class& c, std::int64_t& into) {
  if (abs(c) >= limit) return false;
  mpz_class high;
  mpz_fdiv_q_2exp(high.get_mpz_t(), c.get_mpz_t(), 32);
  mpz_class low = c - high * two32;
  into = static_cast<std::int64_t>(high.get_si()) * 4294967296 +
         static_cast<std::int64_t>(low.get_ui());
  return true;
}

struct rounding {
  bool ok;
  bool undecided;
  std::int64_t cents;
};

// An exact real (256 bits) to the cent: its cent is open where it lies
// within 10^-9 of a half cent.
rounding realtocents(const real& x) {
  real scaled = x * real(100.0);
  real down;
  mpfr_floor(down.get(), scaled.get());
  real distance = scaled - (down + real(0.5));
  real magnitude = scaled < real(0.0) ? -scaled : scaled;
  bool open = (distance < real(0.0) ? -distance : distance) < magnitude * real(1e-9);
  real nearest;
  mpfr_round(nearest.get(), scaled.get());
  mpz_class c;
  mpfr_get_z(c.get_mpz_t(), nearest.get(), MPFR_RNDN);
  std::int64_t cents = 0;
  bool ok = fits(c, cents);
  return {ok, open, cents};
}

// The checks of the questions: the amount, the payments a year, the rate,
// the periods.
int checks(double amount, double j, std::int32_t m, std::int32_t n) {
  std::int64_t c = 0;
  if (!tocents(amount, c)) return err::scheduleamount;
  if (c <= 0) return err::schedulesize;
  if (m < 1) return err::periodsayear;
  if (!(exactmodel::exact(j) / m > -1)) return err::annuityrate;
  if (n < 1 || n > 9999) return err::scheduleperiods;
  return 0;
}

// The rate per period j/m as a fraction of whole numbers, once per
// schedule, so that each row's interest is a product and a division of
// integers: b*j/m rounded halves away from zero is floor((2|b*p| + q)/(2q))
// with its sign, where j/m = p/q.
struct periodrate {
  mpz_class p;
  mpz_class q;
};

periodrate rateof(double j, std::int32_t m) {
  rational r = exactmodel::exact(j) / m;
  return {r.get_num(), r.get_den()};
}

std::int64_t interest(std::int64_t balance, const periodrate& r, bool& ok) {
  mpz_class n = big(balance) * r.p;
  mpz_class whole = (2 * abs(n) + r.q) / (2 * r.q);
  if (sgn(n) < 0) whole = -whole;
  std::int64_t c = 0;
  ok = ok && fits(whole, c);
  return c;
}

// into + value, both below 10^17 in magnitude, so that the sum is exact in
// 64 bits; false where it reaches the limit.
bool add(std::int64_t& into, std::int64_t value) {
  constexpr std::int64_t centslimit = 100'000'000'000'000'000;
  std::int64_t s = into + value;
  if (s >= centslimit || s <= -centslimit) return false;
  into = s;
  return true;
}

// The level payment or deposit from the exact annuity model.
schedule level(const exactannuities::outcome& o, const std::int64_t* given) {
  schedule s;
  if (o.error != 0) {
    s.error = o.error;
    return s;
  }
  rounding r = realtocents(o.results[0]);
  s.undecided = r.undecided;
  s.exactcents = (o.results[0] * real(100.0)).todouble();
  if (given != nullptr) {
    s.level = *given;
  } else {
    if (!r.ok) s.error = err::scheduleamount;
    s.level = r.cents;
  }
  return s;
}

}  // namespace

bool tocents(double amount, std::int64_t& cents) {
  return fits(halfaway(exactmodel::exact(amount) * 100), cents);
}

bool tocents(const real& x, std::int64_t& cents, bool& undecided) {
  rounding r = realtocents(x);
  cents = r.cents;
  undecided = r.undecided;
  return r.ok;
}

rateperperiod::rateperperiod(double j, std::int32_t m) {
  periodrate r = rateof(j, m);
  p_ = r.p;
  q_ = r.q;
}

bool rateperperiod::interest(std::int64_t balance, std::int64_t& into) const {
  bool ok = true;
  into = exactschedules::interest(balance, {p_, q_}, ok);
  return ok;
}

schedule amortization(double debt, double j, std::int32_t m, std::int32_t n, std::int32_t upto,
                      const std::int64_t* given) {
  schedule s;
  if ((s.error = checks(debt, j, m, n)) != 0) return s;
  s = level(exactannuities::paymentfrompresentvalue(debt, j, m, n), given);
  if (s.error != 0) return s;
  std::int64_t balance = 0;
  tocents(debt, balance);
  periodrate rate = rateof(j, m);
  bool ok = true;
  for (std::int32_t k = 1; k <= (upto > 0 ? upto : n) && ok; ++k) {
    std::int64_t i = interest(balance, rate, ok);
    std::int64_t paid = s.level;
    std::int64_t principal = paid;
    ok = ok && add(principal, -i);
    bool last = k == n || principal >= balance;
    if (last) {
      principal = balance;
      paid = balance;
      ok = ok && add(paid, i);
    }
    ok = ok && add(balance, -principal);
    s.rows.push_back({k, {paid, i, principal, balance}});
    if (!(add(s.totals[0], paid) && add(s.totals[1], i) && add(s.totals[2], principal)))
      s.totalsbeyond = true;
    if (last) break;
  }
  if (!ok) s.error = err::scheduleamount;
  return s;
}

schedule sinkingfund(double amount, double j, std::int32_t m, std::int32_t n,
                     const std::int64_t* given) {
  schedule s;
  if ((s.error = checks(amount, j, m, n)) != 0) return s;
  s = level(exactannuities::paymentfromamount(amount, j, m, n), given);
  if (s.error != 0) return s;
  std::int64_t target = 0;
  tocents(amount, target);
  std::int64_t fund = 0;
  periodrate rate = rateof(j, m);
  bool ok = true;
  for (std::int32_t k = 1; k <= n && ok; ++k) {
    std::int64_t i = interest(fund, rate, ok);
    std::int64_t before = fund;
    ok = ok && add(before, i);
    std::int64_t reached = before;
    ok = ok && add(reached, s.level);
    std::int64_t deposit = s.level;
    bool last = k == n || reached >= target;
    if (last) {
      deposit = target;
      ok = ok && add(deposit, -before);
    }
    std::int64_t increase = i;
    ok = ok && add(increase, deposit) && add(fund, increase);
    s.rows.push_back({k, {deposit, i, increase, fund}});
    if (!(add(s.totals[0], deposit) && add(s.totals[1], i) && add(s.totals[2], increase)))
      s.totalsbeyond = true;
    if (last) break;
  }
  if (!ok) s.error = err::scheduleamount;
  return s;
}

real retrospective(double debt, double j, std::int32_t m, std::int64_t payment, std::int32_t k) {
  real i = real(j) / real(static_cast<double>(m));
  real r;
  mpfr_set_sj(r.get(), payment, MPFR_RNDN);
  r = r / real(100.0);
  if (j == 0) return real(debt) - r * real(static_cast<double>(k));
  real growth = exp(real(static_cast<double>(k)) * log1p(i));
  return real(debt) * growth - r * ((growth - real(1.0)) / i);
}

}  // namespace exactschedules
