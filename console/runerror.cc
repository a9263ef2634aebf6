#include "console/runerror.h"

#include <algorithm>
#include <cstring>

namespace console {

namespace {

// Copies the first keptlength characters of text into a buffer of that
// size and returns how many were copied. The text may be the buffer's own.
std::size_t keep(std::string_view text, char (&into)[keptlength]) noexcept {
  std::size_t n = std::min(text.size(), keptlength);
  if (n > 0) std::memmove(into, text.data(), n);
  return n;
}

struct heldtext {
  constexpr explicit heldtext(std::string_view t) : length(std::min(t.size(), keptlength)) {
    for (std::size_t i = 0; i < length; ++i) text[i] = t[i];
  }
  char text[keptlength] = {};
  std::size_t length;
};

// Constant-initialized: the location is there before any code runs.
constinit heldtext currentlocation{"start of the program"};

}  // namespace

const char* errormessage(int number) {
  switch (number) {
    case err::invalidoperation: return "Invalid floating point operation.";
    case err::divisionbyzero: return "Floating point division by zero.";
    case err::overflow: return "Floating point overflow.";
    case err::indexbelow:
    case err::indexabove: return "Array index value is out of bounds.";
    case err::blanksrange: return "Blanks(n):  n is negative or too large.";
    case err::nofilename: return "new ...file: FILENAME == notext.";
    case err::readthroughend: return "file.In...:  Attempt to read through end of file.";
    case err::nonnumeric: return "file.In...:  Non-numeric item.";
    case err::outofrange: return "file.In...:  Numeric item is out of range.";
    case err::intextrange: return "file.Intext(n):  n is negative or too large.";
    case err::fieldtoowide: return "file.Out...(...,w):  w > file.image.Length";
    case err::negativefraction:
      return "file.Out...(...,n,...):  Fraction size n is negative.";
    case err::imagetoolong: return "file.In...:  Input image too long.";
    case err::filefull: return "file.Out...:  The file is full.";
    case err::cannotread: return "file.In...:  The file cannot be read.";
    case err::endfilealready: return "End of file has been encountered already.";
    case err::memoryexhausted: return "Memory exhausted.";
    default: return "Unknown error.";
  }
}

void setlocation(std::string_view where) noexcept {
  currentlocation.length = keep(where, currentlocation.text);
}

std::string_view location() noexcept { return {currentlocation.text, currentlocation.length}; }

runerror::runerror(int number, std::string_view filename) noexcept
    : number_(number),
      filenamelength_(keep(filename, filename_)),
      wherelength_(keep(location(), where_)) {}

}  // namespace console
