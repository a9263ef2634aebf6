// What the menus that read series say about their data, the same words
// wherever a series is read: which answer to "Data from file?" asks for
// files, and the notices about data that nothing can be computed on.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quantelo::seriesdata {

inline constexpr char fromfilequestion[] = "Data from file? Type yes or hit Enter ";

// Whether the answer to fromfilequestion asks for files. Every answer does
// except Enter, blanks alone, and "no" or "n" in any case with blanks
// around it.
bool datafromfiles(std::string_view answer);

// "The file <name> cannot be opened." where it could not, else "The file
// <name> holds no <items>." ("numbers", "dates").
std::string unusablefile(const std::string& filename, bool opened, std::string_view items);
inline constexpr char nothingcomputed[] = "Nothing has been computed.";

// "3 amounts and 2 day counts were given.": the nouns in the singular.
std::string lengthsgiven(std::int32_t n1, std::string_view noun1, std::int32_t n2,
                         std::string_view noun2);
inline constexpr char equallylong[] =
    "The two series must be equally long; nothing has been computed.";

}  // namespace quantelo::seriesdata
