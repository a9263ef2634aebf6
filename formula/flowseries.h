// The lengths of the series of cash flows: a series of periods holds the
// flows CF0 to CFn, n from 1 to 9998, so that its n + 1 flows fill a work
// array at most; a series of dated flows holds 1 to 9999 of them.
#pragma once

#include <cstdint>
#include <string_view>

namespace quantelo::flowseries {

inline constexpr std::int32_t mostperiods = 9998;
inline constexpr std::int32_t mostflows = 9999;

// Error seriesperiods, or seriesflows, where the count typed is out of
// range.
void checkperiods(std::int32_t n);
void checkflows(std::int32_t n);
// Error flowsfileshort, naming the file, where it held a single flow: a
// file cannot hold more than a work array, and one that held none gets a
// notice.
void checkfileflows(std::int32_t flows, std::string_view filename);

}  // namespace quantelo::flowseries
