// A schedule shown after the questions of its calculation: where the user
// names a file, written to it as CSV, and shown page by page. The
// amortization, sinking fund and bond menus show theirs through it.
#pragma once

#include <array>
#include <string_view>

#include "app/topicmenu.h"
#include "formula/schedule.h"

namespace quantelo::topic {

// The headings of the columns: the period's, then the four amounts', each
// at most 17 characters and free of the characters that a CSV field would
// have to quote, so that they go into the file as they stand.
struct schedulelayout {
  std::array<std::string_view, 5> headings;
};

constexpr bool fits(const schedulelayout& layout) {
  for (std::string_view heading : layout.headings)
    if (heading.size() > 17 || heading.find_first_of(",\"\r\n") != std::string_view::npos)
      return false;
  return true;
}

// After the calculation's last question: asks for a file name and writes
// the schedule there when one is given, with a notice where it cannot;
// then shows it page by page as it is computed, the last page ending with
// the totals of the first three amounts, and the wait before the menu. An
// amount or a total at or beyond 10^15 ends the run with its domain error
// where it is met, while the file is written or a page computed.
void showschedule(calculation& c, const schedulelayout& layout, schedule::rows& rows);

}  // namespace quantelo::topic
