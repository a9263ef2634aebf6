// An exact reference model of the calculator's arithmetic, for tests only.
// Every operation is carried out on exact rationals and then rounded the
// way the hardware would: to a 64-bit significand with the exponent range
// of the 80-bit extended format, and to a double where a value is stored.
// The model knows nothing of the program's own real arithmetic.
#pragma once

#include <gmpxx.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace exactmodel {

using rational = mpq_class;

// The exact value of a finite double.
rational exact(double x);

// 10^k for any integer k.
rational tenpower(int k);

// x rounded to a 64-bit significand, nearest with ties to even, with the
// exponent range of the extended format (subnormals below 2^-16382). False
// when the result would be beyond the range (an overflow).
bool toextended(const rational& x, rational& out);

// x rounded to the nearest double, ties to even, with subnormals; plus or
// minus infinity beyond the range.
double nearestdouble(const rational& x);

// The nearest whole number, ties to even.
mpz_class nearestinteger(const rational& x);

// The outcome of a formula: its value, or the number of the arithmetic
// error that ends the run (3 overflow, 2 division by zero, 1 invalid
// operation; 0 when there is none).
struct outcome {
  double value = 0;
  int error = 0;
};

// The simple interest formulas. rate_of_interest is the answer in per cent
// times the double nearest to 0.01.
outcome rate_of_interest(double percent);
outcome interest_amount(double principal, double rate, std::int32_t days, std::int32_t daysinyear);
outcome accumulated_value(double principal, double rate, std::int32_t days,
                          std::int32_t daysinyear);
outcome present_value(double futurevalue, double rate, std::int32_t days);

// The partial payment rules; days[i] belongs with amounts[i], and the
// shorter of the two gives the number of pairs.
outcome sum_of_accumulated(double rate, const std::vector<std::int32_t>& days,
                           const std::vector<double>& amounts);
outcome usa_rule(double debt, double rate, const std::vector<std::int32_t>& days,
                 const std::vector<double>& amounts);
// The merchant's rule as the menu shows it: the debt accumulated over
// duedays on a year of 360 days, less the sum of the payments accumulated.
outcome merchants_rule(double debt, double rate, std::int32_t duedays,
                       const std::vector<std::int32_t>& days, const std::vector<double>& amounts);

// The United States rule one pair at a time, so that a test can choose a
// payment from the state it meets (for example one that equals the
// interest accrued). Valid while error() is 0.
class usarule {
 public:
  usarule(double debt, double rate);
  // The interest accrued since the balance last changed, as it will be
  // after a period of the given days (before any payment is applied).
  double accruedafter(std::int32_t days) const;
  double payments() const;  // the payments held
  // The payments held once amount is added to them.
  double heldafter(double amount) const;
  // The amount that, paid after a period of the given days, brings the
  // payments held exactly to the interest accrued: the tie, which applies
  // them. Nothing when no double does (or the period's interest faults).
  std::optional<double> tie(std::int32_t days) const;
  double balance() const;
  void pay(double amount, std::int32_t days);
  outcome due() const;  // the balance with the interest accrued, less the payments held
  int error() const { return error_; }

 private:
  rational rate_, rest_, accrued_, payment_;
  int error_ = 0;
};

// The text of a real read from a decimal number (at most 17 significant
// digits): the nearest double, 0 below the smallest normal double.
double readdecimal(const rational& value);

// The value of a decimal number as typed: an optional sign, digits, an
// optional "." and digits, an optional "&" and a signed exponent.
rational decimalvalue(const std::string& text);
// The number that a real item is read as: its first 17 significant digits,
// rounded on the digits after them (up from a half of the 17th digit's
// unit on, that is when the 18th digit is 5 or more).
rational seventeendigits(const rational& value);
// The double that such a typed number stands for: readdecimal of its value
// kept to 17 significant digits.
double typedvalue(const std::string& text);

// Fixed-point editing of r with n decimals, the item alone (sign, integer
// digits, "." and the decimals).
std::string editfix(double r, int n);
// The item in a field of width w > 0: right-justified, or all "*" when it
// is wider than the field.
std::string fixfield(double r, int n, int w);

}  // namespace exactmodel
