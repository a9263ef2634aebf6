#include "formula/bonds.h"

#include "console/cents.h"
#include "console/domainerrors.h"
#include "console/elementary.h"
#include "console/realarith.h"
#include "console/runerror.h"
#include "formula/annuityfactors.h"
#include "formula/solver.h"

namespace quantelo::bonds {

using console::extended;
using console::fpwatch;
using namespace annuityfactors;

namespace {

[[noreturn]] void outside(int number) { throw console::runerror(number); }

bool before(calendar::date a, calendar::date b) {
  return calendar::daynumber(a) < calendar::daynumber(b);
}

bool monthend(calendar::date d) { return d.day == calendar::monthlength(d.year, d.month); }

// Beyond this |N*ln(1+i)| the factors of an annuity of N periods would
// leave the range of the arithmetic.
constexpr double factorlimit = 11000;

// The pieces of a price between coupon dates at a yield per period i.
struct pricing {
  period p;
  extended coupon;  // c = 100*r/m
  extended w;       // DSC/E
  extended accrued;
};

pricing pricingof(const security& s) {
  period p = couponperiod(s);
  extended coupon = 100 * extended{s.couponrate} / s.m;
  extended perioddays{p.perioddays};
  return {p, coupon, p.daystonext / perioddays, coupon * p.accrueddays / perioddays};
}

// sum k*v^k for k = 1 to N, as (N+1)a(N,i) - (N - a(N,i))/i: the two
// terms differ by about half their size, and N - a(N,i) is formed without
// cancellation; N(N+1)/2 at i = 0.
extended increasingannuity(const periodrate& r, const extended& n) {
  if (r.zero) return n * (n + 1) / 2;
  return (n + 1) * presentfactor(r, n) - presentshortfall(r, n) / r.i;
}

// The value at the last coupon date of the coupons and the redemption
// still to come, c*a(N,i) + C*v^N, and the Macaulay duration of those
// flows in periods from that date.
struct flows {
  extended value;
  extended duration;
};
flows flowsat(const pricing& q, double redemption, const periodrate& r) {
  extended n(q.p.coupons);
  extended tail = redemption * discount(r, n);
  extended value = q.coupon * presentfactor(r, n) + tail;
  return {value, (q.coupon * increasingannuity(r, n) + n * tail) / value};
}

// The dirty price and the Macaulay duration in periods from settlement.
// With one coupon left it is discounted simply over w of a period.
flows dirtyprice(const pricing& q, double redemption, const periodrate& r) {
  if (q.p.coupons == 1) return {(redemption + q.coupon) / (1 + q.w * r.i), q.w};
  flows f = flowsat(q, redemption, r);
  return {f.value * el::exp((1 - q.w) * r.log1pi), f.duration - (1 - q.w)};
}

// ln of the dirty price at a yield per period i minus ln of the target,
// and its slope, -duration/(1+i): in range on the whole bracket, where
// the price itself spans hundreds of thousands of orders of magnitude.
// Where the price has no value (1 + w*i <= 0 with one coupon left) it is
// taken as beyond every target.
solver::point logprice(const pricing& q, double redemption, const extended& i,
                       const extended& logtarget) {
  periodrate r{i, el::log1p(i), i == 0};
  if (q.p.coupons == 1) {
    extended simple = 1 + q.w * i;
    if (!(simple > 0)) return {extended{1e30}, extended{0}};
    return {el::log(redemption + q.coupon) - el::log(simple) - logtarget, -q.w / simple};
  }
  extended n(q.p.coupons);
  extended x = n * r.log1pi;
  extended logvalue = x >= 0 ? el::log(q.coupon * presentfactor(r, n) + redemption * discount(r, n))
                             : -x + el::log(q.coupon * amountfactor(r, n) + redemption);
  extended logdirty = (1 - q.w) * r.log1pi + logvalue;
  bool inrange = x < factorlimit && x > -factorlimit;
  extended slope =
      inrange ? -(flowsat(q, redemption, r).duration - (1 - q.w)) / (1 + i) : extended{0};
  return {logdirty - logtarget, slope};
}

}  // namespace

void checkcouponsayear(std::int32_t m) { requireconversions(m); }

void checkyield(double yield, std::int32_t m) { perperiod(yield, m); }

void checkcoupons(std::int32_t n) { requireperiods(n); }

couponprice priceoncoupondate(couponbond b) {
  fpwatch watch(b.face, b.redemption, b.couponrate, b.yield);
  requireperiods(b.n);
  periodrate r = perperiod(b.yield, b.m);
  extended n(b.n);
  extended price =
      b.face * extended{b.couponrate} / b.m * presentfactor(r, n) + b.redemption * discount(r, n);
  return {watch.result(price), watch.result(price - b.redemption)};
}

void checkschedulecoupons(std::int32_t n) {
  if (n < 1 || n > schedule::longest) outside(console::err::scheduleperiods);
}

bondrows::bondrows(const couponbond& b)
    : bond_(b),
      coupon_(console::cents::interest(console::cents::of(b.face), b.couponrate, b.m)),
      opening_(console::cents::of(priceoncoupondate(b).price)),
      redemption_(console::cents::of(b.redemption)) {
  checkschedulecoupons(b.n);
  rewind();
}

void bondrows::rewind() {
  book_ = opening_;
  period_ = 0;
}

bool bondrows::next(schedule::row& into) {
  namespace cents = console::cents;
  if (period_ >= bond_.n) return false;
  ++period_;
  std::int64_t interest = cents::interest(book_, bond_.yield, bond_.m);
  // The last interest is what brings the book value to C exactly.
  if (period_ == bond_.n) interest = cents::sum(cents::difference(redemption_, book_), coupon_);
  std::int64_t amortization = cents::difference(coupon_, interest);
  book_ = cents::difference(book_, amortization);
  into = {period_, {coupon_, interest, amortization, book_}};
  return true;
}

calendar::date coupondate(calendar::date maturity, std::int32_t m, std::int32_t k) {
  calendar::date d = calendar::addmonths(maturity, -(12 / m) * k);
  if (monthend(maturity)) d.day = calendar::monthlength(d.year, d.month);
  return d;
}

period couponperiod(const security& s) {
  checkmaturity(s.settlement, s.maturity);
  checkfrequency(s.m);
  // The coupons left: k with coupondate(k) <= settlement < coupondate(k-1),
  // from the count of whole periods in the months between them.
  std::int32_t months =
      (s.maturity.year - s.settlement.year) * 12 + (s.maturity.month - s.settlement.month);
  std::int32_t k = months / (12 / s.m);
  if (k < 1) k = 1;
  while (before(s.settlement, coupondate(s.maturity, s.m, k))) k++;
  while (k > 1 && !before(s.settlement, coupondate(s.maturity, s.m, k - 1))) k--;

  period p{coupondate(s.maturity, s.m, k), coupondate(s.maturity, s.m, k - 1), k, 0, 0, 0};
  calendar::daycounts sincelast = calendar::daysbetween(p.previous, s.settlement);
  bool thirty = s.days == basis::us30360 || s.days == basis::european30360;
  if (s.days == basis::us30360)
    p.accrueddays = sincelast.us;
  else if (s.days == basis::european30360)
    p.accrueddays = sincelast.european;
  else
    p.accrueddays = sincelast.actual;
  // On a coupon date nothing has accrued, whatever a 30/360 rule makes of
  // the end of February.
  if (sincelast.actual == 0) p.accrueddays = 0;
  if (s.days == basis::actualactual) {
    p.perioddays = calendar::daysbetween(p.previous, p.next).actual;
  } else {
    p.perioddays = (s.days == basis::actual365 ? 365.0 : 360.0) / s.m;
  }
  p.daystonext =
      thirty ? p.perioddays - p.accrueddays : calendar::daysbetween(s.settlement, p.next).actual;
  return p;
}

void checkmaturity(calendar::date settlement, calendar::date maturity) {
  if (!before(settlement, maturity)) outside(console::err::settlement);
}

void checkcouponrate(double couponrate) {
  if (!(couponrate >= 0)) outside(console::err::couponrate);
}

void checkredemption(double redemption) {
  if (!(redemption > 0)) outside(console::err::redemption);
}

void checkfrequency(std::int32_t m) {
  if (m != 1 && m != 2 && m != 4) outside(console::err::couponsayear);
}

basis checkbasis(std::int32_t number) {
  if (number < 0 || number > 4) outside(console::err::daybasis);
  return static_cast<basis>(number);
}

void checksecurityyield(const security& s, double yield) {
  fpwatch watch(yield);
  pricing q = pricingof(s);
  extended i = extended{yield} / s.m;
  if (!(i > -1)) outside(console::err::annuityrate);
  if (q.p.coupons == 1 && !(1 + q.w * i > 0)) outside(console::err::simpleyield);
}

price pricebetweencoupons(const security& s, double yield) {
  checkcouponrate(s.couponrate);
  checkredemption(s.redemption);
  checksecurityyield(s, yield);
  fpwatch watch(yield);
  pricing q = pricingof(s);
  periodrate r = perperiod(yield, s.m);
  flows dirty = dirtyprice(q, s.redemption, r);
  extended years = dirty.duration / s.m;
  return {watch.result(dirty.value - q.accrued), watch.result(q.accrued), watch.result(dirty.value),
          watch.result(years), watch.result(years / (1 + r.i))};
}

std::optional<yields> yieldfromprice(const security& s, double clean) {
  checkcouponrate(s.couponrate);
  checkredemption(s.redemption);
  fpwatch watch(clean);
  pricing q = pricingof(s);
  if (!(clean > 0)) return std::nullopt;
  extended logtarget = el::log(clean + q.accrued);
  solver::outcome found =
      solver::findroot([&](const extended& i) { return logprice(q, s.redemption, i, logtarget); });
  if (!found.root) return std::nullopt;
  return yields{watch.result(*found.root * s.m),
                watch.result(100 * extended{s.couponrate} / clean)};
}

}  // namespace quantelo::bonds
