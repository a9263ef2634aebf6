// The select graphic rendition sequence, ESC [ code m, with which the
// program sets the terminal's colours: the codes it sends and the parts it
// is made of. The screen writes the parts through standard output's line;
// the signal handlers, which may not touch that line, put the whole
// sequence into a buffer of their own with put. Everything here is
// async-signal-safe: no allocation and no library calls.
#pragma once

#include <cstddef>
#include <cstdint>

namespace quantelo::sgr {

// The control sequence introducer, with which every sequence of the
// screen begins, and the final letter of this one.
inline constexpr char csi[] = "\x1b[";
inline constexpr char final = 'm';

// Code 0 resets the text and the background to the terminal's own colours;
// a colour number from 0 to lastcolour added to textbase selects the text
// colour, added to backgroundbase the background colour.
inline constexpr std::int32_t reset = 0;
inline constexpr std::int32_t textbase = 30;
inline constexpr std::int32_t backgroundbase = 40;
inline constexpr std::int32_t lastcolour = 7;

// The length of the longest sequence that put writes.
inline constexpr std::size_t longest = sizeof csi - 1 + 2 + 1;

// Puts the sequence of a code from 0 to 99 (every code above) into out,
// the code in decimal without leading zeros, and returns its length.
constexpr std::size_t put(char* out, std::int32_t code) {
  std::size_t n = 0;
  for (const char* c = csi; *c != '\0'; ++c) out[n++] = *c;
  if (code > 9) out[n++] = static_cast<char>('0' + code / 10);
  out[n++] = static_cast<char>('0' + code % 10);
  out[n++] = final;
  return n;
}

}  // namespace quantelo::sgr
