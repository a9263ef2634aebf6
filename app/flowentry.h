// The series of cash flows of project evaluation and of the dated flows:
// the data questions, each series read from its file or typed, and the
// rows that show every rate found.
//
// The data questions come first, always: "Data from file?", then one
// file-name question per series; a series comes from its file where the
// data come from files and a name was given, else it is typed after a
// count and a heading, one value per line and no terminator, so that 0
// and -1 are flows like any other. A file holds one value per line, read
// as the partial payments' data files are, with their reports.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "app/topicmenu.h"
#include "formula/cashflows.h"
#include "formula/formula.h"

namespace quantelo::topic {

// CF0, CF1, ..., CFn at the ends of n equal periods.
class periodflows {
 public:
  // False after a notice where the file gave nothing to compute on.
  bool ask(calculation& c);
  std::span<const double> flows() const { return {&values(1), static_cast<std::size_t>(count)}; }

 private:
  realarray values;
  std::int32_t count = 0;
};

// Amounts and their dates (as day numbers), in any order.
class datedseries {
 public:
  // False after a notice where a file gave nothing, or the two series are
  // not equally long.
  bool ask(calculation& c);
  std::span<const double> amounts() const {
    return {&amountvalues(1), static_cast<std::size_t>(count)};
  }
  std::span<const std::int32_t> days() const {
    return {&dayvalues(1), static_cast<std::size_t>(count)};
  }

 private:
  realarray amountvalues;
  integerarray dayvalues;
  std::int32_t count = 0;
};

// The rows of every rate found: how many there are (with "unique" where
// the theory proves it), then the first nine, in per cent.
std::int32_t raterows(const cashflows::everyrate& r);
void showrates(calculation& c, const cashflows::everyrate& r, std::string_view countlabel);

}  // namespace quantelo::topic
