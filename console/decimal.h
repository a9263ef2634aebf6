// The decimal scaling that the editing and the scanning of numbers share:
// the powers of ten that a double holds exactly, and doubles written in
// scientific notation with their decimal exponent read back.
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace console {

// 10^k for 0 <= k <= maxexactpower, each exactly: a multiplication or a
// division by one of them rounds correctly.
inline constexpr int maxexactpower = 22;
inline constexpr double exactpowers[maxexactpower + 1] = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

constexpr double poweroften(int k) { return exactpowers[k]; }

// The double nearest to the decimal number in text, digits with no decimal
// mark and an exponent ("123e-45"), ended by a NUL: correctly rounded, to
// infinity beyond the range of doubles. The C library reads it, whose
// reading of decimal numbers is exact however many digits they have; with
// no decimal mark the locale cannot change it.
inline double readdecimal(const char* text) { return std::strtod(text, nullptr); }

// A finite double written in scientific notation, "d.ddde+xx", as printf's
// "%.*e" writes it in the C locale, exactly rounded to the digits asked for:
// where the text ends, where its "e" is, and the exponent. The C library
// writes it, so that the program needs no floating-point code of the C++
// library's, which would bring in the maths library.
struct scientific {
  char* end;
  char* mark;
  int exponent;
};

// Writes x with the given number of digits after the point (at least one)
// into [first, last), which must have room for them, the exponent and a NUL.
inline scientific writescientific(double x, int decimals, char* first, char* last) {
  int length = std::snprintf(first, static_cast<std::size_t>(last - first), "%.*e", decimals, x);
  char* end = first + length;
  auto* mark = static_cast<char*>(std::memchr(first, 'e', static_cast<std::size_t>(end - first)));
  const char* digits = mark[1] == '+' ? mark + 2 : mark + 1;
  int exponent = 0;
  std::from_chars(digits, end, exponent);
  return {end, mark, exponent};
}

}  // namespace console
