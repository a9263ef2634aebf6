// The calculator's financial formulas and the routines through which the
// menus get their data.
#pragma once

#include <cstdint>
#include <string>

#include "console/workarray.h"

namespace quantelo {

using realarray = console::workarray<double>;
using integerarray = console::workarray<std::int32_t>;

class formula {
 public:
  // Running indices of the series routines and the partial payment rules.
  std::int32_t index1 = 0;
  std::int32_t index2 = 0;

  // Simple interest. Rates are fractions (0.12 for 12 per cent).

  // Asks for a rate in per cent where the cursor stands, with this prompt;
  // returns it times the double nearest 0.01.
  static constexpr char rate_of_interest_prompt[] = "Rate of Interest in per cent?: ";
  double rate_of_interest();
  double interest_amount(double principal, double rateofinterest, std::int32_t days,
                         std::int32_t daysinyear);
  double accumulated_value(double principal, double rateofinterest, std::int32_t days,
                           std::int32_t daysinyear);
  // On a year of 360 days.
  double present_value(double futurevalue, double rateofinterest, std::int32_t days);

  // Data entry.

  // Asks prompt where the cursor stands; the answer's first
  // max_text_length characters without their trailing blanks.
  std::string prompt_for_text(std::string prompt, std::int32_t max_text_length);
  // A series typed one value per line: amounts ended by 0 or less.
  std::int32_t read_in_reals(realarray& inrealarray);
  // Amounts ended by -1 or less, so that 0 can be an amount.
  std::int32_t read_in_reals1(realarray& inrealarray);
  // Day counts ended by 0 or less.
  std::int32_t read_in_integers(integerarray& inintegerarray);
  // A series of a known length n typed one value per line, with no
  // terminator, so that every value is one: amounts, and dates YYYY-MM-DD
  // as their day numbers (anything else is error baddate).
  void read_n_reals(realarray& inrealarray, std::int32_t n);
  void read_n_dates(integerarray& days, std::int32_t n);
  // The first number of each line of the file, into elements 1, 2, ...;
  // leaves index1 one more than the number of values read. A file that
  // cannot be opened reads as empty; lastfileopened tells it apart.
  void read_file_to_array(std::string filename, realarray& inrealarray);
  // The same for whole numbers.
  void read_file_to_integers(std::string filename, integerarray& inintegerarray);
  // The same for dates YYYY-MM-DD, one a line, as their day numbers
  // (calendar::daynumber); a line that holds anything else is error
  // datefileline, naming the file.
  void read_file_to_dates(std::string filename, integerarray& days);
  // Whether the file of the last read_file_to_array, read_file_to_integers
  // or read_file_to_dates could be opened.
  bool lastfileopened() const { return lastfileopened_; }

  // Partial payments, on a year of 360 days.

  // The amounts, each accumulated with interest over its days.
  double sum_of_accumulated(double rateofinterest, std::int32_t numberofobs,
                            const integerarray& inintegerarray, const realarray& inrealarray);
  // The sum due by the United States rule, each day count being the length
  // of the period that ends with its payment.
  double usa_rule(double originaldebt, std::int32_t numberofobs, double rateofinterest,
                  const integerarray& inintegerarray, const realarray& inrealarray1);

 private:
  bool lastfileopened_ = false;
};

}  // namespace quantelo
