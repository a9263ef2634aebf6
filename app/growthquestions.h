// The questions that the compound interest and continuous compounding menus
// share, each written once: a nominal rate with its conversions a year,
// checked as soon as both are answered, and the term in years.
#pragma once

#include <cstdint>
#include <string_view>

#include "app/topicmenu.h"
#include "formula/compound.h"

namespace quantelo::topic::growth {

inline constexpr std::string_view principalprompt = "Principal?: ";
inline constexpr std::string_view amountprompt = "Amount?: ";
inline constexpr std::string_view nominalprompt = "Nominal rate, per cent a year?: ";
inline constexpr std::string_view forceprompt = "Force of interest, per cent a year?: ";
inline constexpr std::string_view yearsprompt = "Years?: ";

struct nominalrate {
  double j;
  std::int32_t m;
};

inline std::int32_t askconversions(calculation& c, std::string_view prompt) {
  std::int32_t m = c.askcount(prompt);
  compound::checkconversions(m);
  return m;
}

inline nominalrate asknominal(calculation& c) {
  double j = c.askrate(nominalprompt);
  std::int32_t m = askconversions(c, "Conversions a year?: ");
  compound::checkrate(j, m);
  return {j, m};
}

// P and S, checked as soon as both are answered.
struct amounts {
  double p;
  double s;
};

inline amounts askamounts(calculation& c) {
  double p = c.askamount(principalprompt);
  double s = c.askamount(amountprompt);
  compound::checkamounts(p, s);
  return {p, s};
}

}  // namespace quantelo::topic::growth
