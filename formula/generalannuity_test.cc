// The general annuity: published worked examples (each source named in its
// row), the limit at a zero rate, and the domain errors, one row each. The
// exact-model differential is in generalannuity_differential_test.cc.
#include "formula/generalannuity.h"

#include <gtest/gtest.h>

#include "console/domainerrors.h"
#include "console/roundonce.h"
#include "console/runerror.h"
#include "formula/percent.h"
#include "testsupport/errors.h"

namespace quantelo {
namespace {

double shown(double x, int decimals, int scale = 0) {
  return console::roundedonce(x, decimals, scale);
}

generalannuity::terms terms(double percent, std::int32_t m, std::int32_t p, double years) {
  return {percentasfraction(percent), m, p, years};
}

TEST(GeneralAnnuityTest, PaymentsFromPublishedExamples) {
  struct row {
    const char* source;
    double value;
    generalannuity::terms t;
    bool due;
    double payment;
  };
  const row rows[] = {
      // 1mortgagecalculator.info (a debt of 38,000 at 6 % compounded
      // semiannually, monthly payments): 243.13 over 25 years, 270.63 over
      // 20, 319.16 over 15.
      {"1mortgagecalculator, 25 years", 38000, terms(6, 2, 12, 25), false, 243.13},
      {"1mortgagecalculator, 20 years", 38000, terms(6, 2, 12, 20), false, 270.63},
      {"1mortgagecalculator, 15 years", 38000, terms(6, 2, 12, 15), false, 319.16},
      // web2.0calc.com (what is the interest rate compounded semi-annually):
      // 100,000 over 25 years, monthly payments at the start of each month,
      // at 5 % compounded semiannually: 579.22.
      {"web2.0calc, payments at the start", 100000, terms(5, 2, 12, 25), true, 579.22},
  };
  for (const row& r : rows) {
    generalannuity::payments p = generalannuity::paymentsfrompresentvalue(r.value, r.t);
    EXPECT_EQ(shown(r.due ? p.due : p.ordinary, 2), r.payment) << r.source;
  }
}

TEST(GeneralAnnuityTest, RateAndPresentValueFromPublishedExamples) {
  // justaaa.com/finance/305608: 7.5 % a year compounded semiannually, paid
  // monthly: "About .6155%" a month.
  EXPECT_EQ(shown(generalannuity::rateperpayment(terms(7.5, 2, 12, 1)), 4, 2), 0.6155);
  // tutorsglobe.com 52320452: 3,000 at the end of each month for five years
  // at 3 % convertible monthly: a present value of 166,957.07.
  generalannuity::values v = generalannuity::amountandvalue(3000, terms(3, 12, 12, 5));
  EXPECT_EQ(shown(v.presentvalue, 2), 166957.07);
}

TEST(GeneralAnnuityTest, ZeroRateGivesTheLimits) {
  generalannuity::values v = generalannuity::amountandvalue(100, terms(0, 4, 12, 2.5));
  EXPECT_EQ(v.amount, 3000);
  EXPECT_EQ(v.presentvalue, 3000);
  EXPECT_EQ(v.amountdue, 3000);
  EXPECT_EQ(v.valuedue, 3000);
  generalannuity::payments p = generalannuity::paymentsfromamount(3000, terms(0, 4, 12, 2.5));
  EXPECT_EQ(p.ordinary, 100);
  EXPECT_EQ(p.due, 100);
}

TEST(GeneralAnnuityTest, DomainErrors) {
  EXPECT_EQ(testsupport::errornumber([] { generalannuity::checkconversions(0); }),
            console::err::conversions);
  EXPECT_EQ(testsupport::errornumber([] { generalannuity::checkrate(-4, 4); }),
            console::err::rateperperiod);
  EXPECT_EQ(testsupport::errornumber([] { generalannuity::checkpaymentsayear(0); }),
            console::err::periodsayear);
  // p*t must be whole: 12 payments a year for 2.55 years are 30.6.
  EXPECT_EQ(testsupport::errornumber([] { generalannuity::checkterm(12, 2.55); }),
            console::err::paymentsinterm);
  // 4 times the double nearest 0.3 is exactly a double, 1.2, but not whole.
  EXPECT_EQ(testsupport::errornumber([] { generalannuity::checkterm(4, 0.3); }),
            console::err::paymentsinterm);
  // 3 times the double nearest 1/3 is not 1.
  EXPECT_EQ(testsupport::errornumber([] { generalannuity::checkterm(3, 1.0 / 3); }),
            console::err::paymentsinterm);
  EXPECT_EQ(testsupport::errornumber([] { generalannuity::checkterm(12, 0); }),
            console::err::paymentsinterm);
  EXPECT_EQ(testsupport::errornumber([] { generalannuity::checkterm(12, -1); }),
            console::err::paymentsinterm);
  // 12 a year for 2.5 years are 30, and 4 for 0.25 years one.
  generalannuity::checkterm(12, 2.5);
  generalannuity::checkterm(4, 0.25);
}

}  // namespace
}  // namespace quantelo
