#include "console/runerror.h"

#include "console/domainerrors.h"
#include "console/runstate.h"

namespace console {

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
    case err::negativefraction: return "file.Out...(...,n,...):  Fraction size n is negative.";
    case err::imagetoolong: return "file.In...:  Input image too long.";
    case err::filefull: return "file.Out...:  The file is full.";
    case err::cannotread: return "file.In...:  The file cannot be read.";
    case err::endfilealready: return "End of file has been encountered already.";
    case err::memoryexhausted: return "Memory exhausted.";
    default: {
      const char* domain = domainmessage(number);
      return domain != nullptr ? domain : "Unknown error.";
    }
  }
}

void setlocation(std::initializer_list<std::string_view> pieces) noexcept {
  thisrun.location.assign(pieces);
}

std::string_view location() noexcept { return thisrun.location.view(); }

runerror::runerror(int number, std::string_view filename) noexcept
    : number_(number), filename_(filename), where_(location()) {}

}  // namespace console
