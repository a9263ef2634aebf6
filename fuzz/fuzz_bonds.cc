// The bond and general annuity formulas against their exact values
// (testsupport/exactbonds.h): any input either ends in a report of the
// program's own (a domain error, or an overflow of the arithmetic) or
// gives results equal to the exact values in the decimals they are shown
// with, where the exact value lies not within 1e-9 of a tie of its last
// digit. A yield found must bracket the price within its shown digits. Any
// difference aborts.
//
// The bytes give the calculation, then the dates (as day numbers), the
// rates (per cent with up to four decimals), the amounts, the counts and
// the basis.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "console/roundonce.h"
#include "console/runerror.h"
#include "formula/bonds.h"
#include "formula/calendar.h"
#include "formula/generalannuity.h"
#include "formula/percent.h"
#include "fuzz/harness.h"
#include "testsupport/exactbonds.h"

namespace {

using exactannuities::agreement;
using exactbonds::real;
namespace cal = quantelo::calendar;
namespace bonds = quantelo::bonds;
namespace general = quantelo::generalannuity;

double percent(FuzzedDataProvider& in) {
  double typed =
      static_cast<double>(in.ConsumeIntegral<std::int32_t>() >> in.ConsumeIntegralInRange(0, 24)) /
      1e4;
  return quantelo::percentasfraction(typed);
}

double amount(FuzzedDataProvider& in) {
  return static_cast<double>(in.ConsumeIntegral<std::int64_t>() >>
                             in.ConsumeIntegralInRange(8, 50)) /
         100;
}

cal::date day(FuzzedDataProvider& in) {
  return cal::dateofday(in.ConsumeIntegralInRange<std::int32_t>(1, cal::lastday));
}

exactbonds::date model(cal::date d) { return {d.year, d.month, d.day}; }

void same(const std::string& what, double shown, const real& exact, int decimals) {
  FUZZ_CHECK(exactannuities::compare(shown, exact, decimals) != agreement::differs,
             what + ": " + std::to_string(shown) + ", exact " + exact.text());
}

void security(FuzzedDataProvider& in, bool yield) {
  bonds::security s{};
  s.settlement = day(in);
  // A maturity beyond 9999-12-31 is the reader's error 51; none here.
  std::int32_t span = in.ConsumeIntegralInRange<std::int32_t>(-10, 40000);
  std::int32_t settled = cal::daynumber(s.settlement);
  s.maturity = cal::dateofday(span < cal::lastday - settled
                                  ? settled + (span > 1 - settled ? span : 1 - settled)
                                  : cal::lastday);
  if (in.ConsumeBool()) s.maturity.day = cal::monthlength(s.maturity.year, s.maturity.month);
  s.couponrate = percent(in);
  s.redemption = amount(in);
  s.m = in.ConsumeIntegralInRange<std::int32_t>(0, 5);
  std::int32_t basis = in.ConsumeIntegralInRange<std::int32_t>(-1, 5);
  double y = percent(in);
  double price = amount(in);
  std::string what = std::string(cal::datetext(s.settlement).data(), 10) + " " +
                     std::string(cal::datetext(s.maturity).data(), 10) + " coupon " +
                     std::to_string(s.couponrate) + " redemption " + std::to_string(s.redemption) +
                     " m " + std::to_string(s.m) + " basis " + std::to_string(basis) + " yield " +
                     std::to_string(y) + " price " + std::to_string(price);
  try {
    bonds::checkmaturity(s.settlement, s.maturity);
    bonds::checkcouponrate(s.couponrate);
    bonds::checkredemption(s.redemption);
    bonds::checkfrequency(s.m);
    s.days = bonds::checkbasis(basis);
    exactbonds::security e{
        model(s.settlement), model(s.maturity), s.couponrate, s.redemption, s.m, basis};
    if (!yield) {
      bonds::checksecurityyield(s, y);
      bonds::price p = bonds::pricebetweencoupons(s, y);
      exactbonds::price x = exactbonds::pricebetweencoupons(e, y);
      same("clean " + what, p.clean, x.clean, 2);
      same("accrued " + what, p.accrued, x.accrued, 2);
      same("dirty " + what, p.dirty, x.dirty, 2);
      same("macaulay " + what, p.macaulay, x.macaulay, 4);
      same("modified " + what, p.modified, x.modified, 4);
      return;
    }
    std::optional<bonds::yields> found = bonds::yieldfromprice(s, price);
    if (!found) return;
    real y6 = real(console::roundedonce(found->yield, 4, 2)) / real(100.0);
    // The price falls with the yield, but rises where w < 0 (30E/360 can
    // count more days since the last coupon than the period has).
    real below = exactbonds::cleanprice(e, y6 - real(5e-7));
    real above = exactbonds::cleanprice(e, y6 + real(5e-7));
    real low = above < below ? above : below;
    real high = above < below ? below : above;
    real target(price);
    real slack = target * real(1e-9);
    // With one coupon left and w < 0 the price has a pole at 1 + w*i = 0,
    // where it runs to any height: a root next to it cannot be bracketed
    // within the digits shown.
    if (low < real(0.0)) return;
    FUZZ_CHECK(!(target + slack < low) && !(high < target - slack),
               "yield " + what + " found " + std::to_string(found->yield) + " low " + low.text() +
                   " high " + high.text());
  } catch (const console::runerror&) {
  }
}

void generalannuity(FuzzedDataProvider& in, int which) {
  general::terms t{percent(in), in.ConsumeIntegralInRange<std::int32_t>(-1, 400),
                   in.ConsumeIntegralInRange<std::int32_t>(-1, 400), 0};
  t.years = static_cast<double>(in.ConsumeIntegralInRange<std::int32_t>(-1, 5000)) /
            static_cast<double>(in.ConsumeIntegralInRange<std::int32_t>(1, 400));
  double r = amount(in);
  exactbonds::generalterms e{t.j, t.m, t.p, t.years};
  try {
    general::checkrate(t.j, t.m);
    general::checkterm(t.p, t.years);
    if (which == 0) {
      general::values v = general::amountandvalue(r, t);
      exactbonds::generalvalues x = exactbonds::amountandvalue(r, e);
      same("rate", general::rateperpayment(t), exactbonds::rateperpayment(e), 6);
      same("amount", v.amount, x.amount, 2);
      same("present value", v.presentvalue, x.presentvalue, 2);
      same("amount due", v.amountdue, x.amountdue, 2);
      same("value due", v.valuedue, x.valuedue, 2);
    } else {
      general::payments p =
          which == 1 ? general::paymentsfrompresentvalue(r, t) : general::paymentsfromamount(r, t);
      exactbonds::generalpayments x = which == 1 ? exactbonds::paymentsfrompresentvalue(r, e)
                                                 : exactbonds::paymentsfromamount(r, e);
      same("payment", p.ordinary, x.ordinary, 2);
      same("payment due", p.due, x.due, 2);
    }
  } catch (const console::runerror&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  int which = in.ConsumeIntegralInRange(0, 4);
  if (which < 2) {
    security(in, which == 1);
  } else {
    generalannuity(in, which - 2);
  }
  return 0;
}
