#include "testsupport/exactshown.h"

namespace exactmodel {

namespace {

// |x| rounded to a whole number, halves up.
mpz_class halfup(const rational& magnitude) {
  rational shifted = magnitude + rational(1, 2);
  mpz_class whole;
  mpz_fdiv_q(whole.get_mpz_t(), shifted.get_num_mpz_t(), shifted.get_den_mpz_t());
  return whole;
}

std::string textof(const rational& scaled, int decimals) {
  mpz_class units = halfup(abs(scaled));
  std::string digits = units.get_str();
  if (digits.size() <= static_cast<std::size_t>(decimals))
    digits = std::string(static_cast<std::size_t>(decimals) + 1 - digits.size(), '0') + digits;
  std::string text = sgn(scaled) < 0 && units != 0 ? "-" : "";
  std::size_t point = digits.size() - static_cast<std::size_t>(decimals);
  text += digits.substr(0, point);
  if (decimals > 0) text += "." + digits.substr(point);
  return text;
}

// Whether x (in units of the last place) lies within 10^-9 * |x| of a
// half unit.
bool neartie(const rational& x) {
  rational m = abs(x);
  mpz_class whole;
  mpz_fdiv_q(whole.get_mpz_t(), m.get_num_mpz_t(), m.get_den_mpz_t());
  rational distance = abs(m - whole - rational(1, 2));
  return distance <= m * rational(1, 1000000000);
}

}  // namespace

shownvalue roundedshown(const bracket& value, int decimals, int scale) {
  rational factor = tenpower(scale + decimals);
  rational low = value.low * factor;
  rational high = value.high * factor;
  bool undecided = textof(low, decimals) != textof(high, decimals);
  return {textof(low, decimals), undecided || neartie(low) || neartie(high)};
}

}  // namespace exactmodel
