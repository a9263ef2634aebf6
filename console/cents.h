// Amounts in whole cents, as the schedules hold them: every rounding to
// the cent is done once, from the exact value of its operands, halves away
// from zero, and whole cents are then added and subtracted exactly. An
// amount at or beyond 10^15 (in money) ends the run with its domain error,
// so that the sums of up to 9,999 rows stay exact in 64 bits.
#pragma once

#include <cstddef>
#include <cstdint>

namespace console::cents {

// 10^15 in cents: every amount and total of a schedule lies below it.
inline constexpr std::int64_t limit = 100'000'000'000'000'000;

// b*x/m, rounded to a whole number once, halves away from zero, from the
// exact rational value (x is the double as it stands). m >= 1.
std::int64_t roundedproduct(std::int64_t b, double x, std::int32_t m = 1);

// An amount to the cent.
inline std::int64_t of(double amount) { return roundedproduct(100, amount); }

// The interest of a balance of b cents at the rate j/m per period, in
// cents: b*j/m with j/m exact, not a rounded quotient.
inline std::int64_t interest(std::int64_t b, double j, std::int32_t m) {
  return roundedproduct(b, j, m);
}

// Ends the run with the domain error of an amount at the limit.
[[noreturn]] void beyondlimit();

// a + b and a - b, checked against the limit; both lie below it, so that
// neither can overflow 64 bits. In line: a schedule adds a few a row.
inline std::int64_t sum(std::int64_t a, std::int64_t b) {
  std::int64_t s = a + b;
  if (s >= limit || s <= -limit) beyondlimit();
  return s;
}
inline std::int64_t difference(std::int64_t a, std::int64_t b) { return sum(a, -b); }

// The longest text of an amount: a sign, 16 digits, '.' and 2 decimals.
inline constexpr std::size_t textmax = 20;
// "-1234.56": the sign of a negative amount, the units without leading
// zeros (at least one digit), '.', two decimals. Returns the length.
std::size_t edit(std::int64_t cents, char* into);

}  // namespace console::cents
