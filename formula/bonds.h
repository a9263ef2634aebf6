// Bonds: the price on a coupon date, the price between coupon dates as
// securities are quoted (per 100 of face value, on five day-count bases),
// with its accrued interest and durations, and the yield that gives a
// price. Rates are fractions a year as rate_of_interest gives them; each
// result is computed in extended arithmetic and rounded to a double once.
#pragma once

#include <cstdint>
#include <optional>

#include "formula/calendar.h"
#include "formula/schedule.h"

namespace quantelo::bonds {

// On a coupon date: face value F, redemption value C, coupon rate r and
// yield y a year, m coupons a year, n coupons left.
struct couponbond {
  double face;
  double redemption;
  double couponrate;
  double yield;
  std::int32_t m;
  std::int32_t n;
};
struct couponprice {
  double price;       // P = F*(r/m)*a(n,i) + C*v^n, i = y/m
  double difference;  // P - C: a premium above 0, a discount below
};
couponprice priceoncoupondate(couponbond b);
// The checks of its answers: m >= 1, y/m above -100 %, n >= 1.
void checkcouponsayear(std::int32_t m);
void checkyield(double yield, std::int32_t m);
void checkcoupons(std::int32_t n);

// The premium or discount schedule of a bond bought at its price on a
// coupon date: period, coupon, interest at the yield on the book value,
// amortization of the premium (the coupon less the interest; below 0 the
// accumulation of a discount) and book value, in whole cents. The coupon
// is F*r/m in cents, the book value starts at the price in cents, each
// interest is the book value times the yield per period rounded to the
// cent, and the last row takes what rounding left, so that the book value
// ends at exactly C. At most schedule::longest coupons.
void checkschedulecoupons(std::int32_t n);
class bondrows final : public schedule::rows {
 public:
  explicit bondrows(const couponbond& b);
  void rewind() override;
  bool next(schedule::row& into) override;

 private:
  couponbond bond_;
  std::int64_t coupon_;
  std::int64_t opening_;
  std::int64_t redemption_;
  std::int64_t book_ = 0;
  std::int32_t period_ = 0;
};

// The day count bases.
enum class basis { us30360 = 0, actualactual = 1, actual360 = 2, actual365 = 3, european30360 = 4 };

// A bond between coupon dates, per 100 of face value.
struct security {
  calendar::date settlement;
  calendar::date maturity;
  double couponrate;
  double redemption;  // per 100
  std::int32_t m;     // 1, 2 or 4
  basis days;
};

// Its coupon period around the settlement date and the counts of days.
struct period {
  calendar::date previous;  // the last coupon date on or before settlement
  calendar::date next;      // the first after it
  std::int32_t coupons;     // N, the coupons left
  double accrueddays;       // A
  double daystonext;        // DSC
  double perioddays;        // E
};
// The coupon date k periods before maturity: 12k/m months back, the day
// of maturity or the month's last day where that month is shorter, and
// always the last day where maturity is at a month's end.
calendar::date coupondate(calendar::date maturity, std::int32_t m, std::int32_t k);
period couponperiod(const security& s);

struct price {
  double clean;
  double accrued;
  double dirty;
  double macaulay;  // years
  double modified;  // years
};
price pricebetweencoupons(const security& s, double yield);

struct yields {
  double yield;    // a year, compounded m times a year
  double current;  // the year's coupons over the clean price
};
// The yield at which the clean price is the one given, found by the rate
// solver on the yield per period from -99.99 % to 10^6 %; none where no
// yield there gives that price.
std::optional<yields> yieldfromprice(const security& s, double clean);

// The checks of the answers of a security: settlement before maturity, a
// coupon rate of 0 or more, a redemption above 0, m of 1, 2 or 4, a basis
// of 0 to 4; and a yield at which the price has a value.
void checkmaturity(calendar::date settlement, calendar::date maturity);
void checkcouponrate(double couponrate);
void checkredemption(double redemption);
void checkfrequency(std::int32_t m);
basis checkbasis(std::int32_t number);
void checksecurityyield(const security& s, double yield);

}  // namespace quantelo::bonds
