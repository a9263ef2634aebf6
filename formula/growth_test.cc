// Compound interest and continuous compounding: published worked examples
// (each row names its source), and one row per domain error of the
// formulas. The differential (growth_differential_test.cc) covers the
// digits everywhere else.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "console/domainerrors.h"
#include "console/runerror.h"
#include "formula/compound.h"
#include "formula/continuous.h"
#include "formula/percent.h"

namespace quantelo {
namespace {

std::string cents(double x) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", x);
  return text;
}

double percent(double typed) { return percentasfraction(typed); }

struct anchor {
  const char* source;
  std::function<double()> value;
  const char* expected;
};

TEST(GrowthAnchors, PublishedExamples) {
  const anchor anchors[] = {
      {"homeworksource.com/p/1072016: 5000 at 3% compounded quarterly, 10 years",
       [] { return compound::amount(5000, percent(3), 4, 10).amount; }, "6741.74"},
      {"jiskha.com id=1262711906: 1250 at 6% compounded quarterly, two quarters",
       [] { return compound::amount(1250, percent(6), 4, 0.5).amount; }, "1287.78"},
      {"algebra.com solution 443570: the deposit that grows to 1000 at 8% quarterly in 10 years",
       [] { return compound::present(1000, percent(8), 4, 10).value; }, "452.89"},
      {"algebra.com solution 405059: 7000 at 6% a year, 2 years, converted once a year",
       [] { return continuous::compare(7000, percent(6), 2).discrete[0]; }, "7865.20"},
      {"algebra.com solution 405059: 7000 at 6% compounded continuously, 2 years",
       [] { return continuous::compare(7000, percent(6), 2).continuous; }, "7892.48"},
      {"algebra.com question 235053: 10 at 10% compounded continuously, 2 years",
       [] { return continuous::compounded(10, percent(10), 2).amount; }, "12.21"},
      {"algebra.com question 235053: 10 at 10% compounded daily, 2 years",
       [] { return continuous::compare(10, percent(10), 2).discrete[5]; }, "12.21"},
      {"chesserresources.com.au, interest formula continuous: 1000 at a force of 5%, 3 years",
       [] { return continuous::compounded(1000, percent(5), 3).amount; }, "1161.83"},
  };
  for (const anchor& a : anchors) EXPECT_EQ(cents(a.value()), a.expected) << a.source;
}

struct domainrow {
  const char* what;
  std::function<void()> compute;
  int error;
};

TEST(GrowthDomain, EachConditionItsError) {
  using namespace console::err;
  const domainrow rows[] = {
      {"no conversions a year", [] { compound::amount(100, 0.05, 0, 1); }, conversions},
      {"negative conversions for the new rate", [] { compound::equivalent(0.05, 12, -1); }, conversions},
      {"j/m exactly -100 per cent", [] { compound::amount(100, -4, 4, 1); }, rateperperiod},
      {"j/m below -100 per cent", [] { compound::present(100, -1.5, 1, 1); }, rateperperiod},
      {"j at -100 per cent for the discrete amounts", [] { continuous::compare(100, -1, 1); }, rateperperiod},
      {"a force of interest's j/m at -100 per cent", [] { continuous::force(-12, 12); }, rateperperiod},
      {"S/P negative", [] { compound::time(100, -200, 0.05, 1); }, amountsratio},
      {"P zero", [] { compound::rate(0, 200, 1, 1); }, amountsratio},
      {"S zero", [] { compound::time(100, 0, 0.05, 1); }, amountsratio},
      {"a zero rate: P never grows to S", [] { compound::time(100, 200, 0, 12); }, zerorate},
      {"a zero term: no rate", [] { compound::rate(100, 200, 12, 0); }, zeroterm},
  };
  for (const domainrow& r : rows) {
    int error = 0;
    try {
      r.compute();
    } catch (const console::runerror& e) {
      error = e.number();
    }
    EXPECT_EQ(error, r.error) << r.what;
  }
  // Just inside the domain: a rate per period a hair above -100 per cent,
  // and a zero rate where the limit is finite (the continuous annuity: R t).
  EXPECT_GT(compound::amount(100, -0.999999, 1, 1).amount, 0);
  EXPECT_EQ(continuous::continuousannuity(250, 0, 4).presentvalue, 1000);
  EXPECT_EQ(continuous::continuousannuity(250, 0, 4).amount, 1000);
}

}  // namespace
}  // namespace quantelo
