// Texts are byte strings of 0 to 32000 characters.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace console {

inline constexpr int maxtextlength = 32000;

// n as the length of a new text; n outside 0..32000 is error 48.
std::size_t textlength(int n);

// A new text of n blanks; n outside 0..32000 is error 48.
std::string blanks(int n);

// t without its trailing blanks.
std::string strip(std::string_view t);

}  // namespace console
