// The one error type of the program. An error is never handled where it
// arises: it travels to the handler in main, which reports it and ends the
// run with exit status 1.
//
// Neither an error nor the location that the reports name takes storage
// from the heap: an error can be made, thrown and reported when the memory
// has run out, and nothing here allocates before main.
#pragma once

#include <algorithm>
#include <cstddef>
#include <exception>
#include <initializer_list>
#include <string_view>

namespace console {

namespace err {
inline constexpr int invalidoperation = 1;
inline constexpr int divisionbyzero = 2;
inline constexpr int overflow = 3;
inline constexpr int indexbelow = 46;
inline constexpr int indexabove = 47;
inline constexpr int blanksrange = 48;
inline constexpr int nofilename = 81;
inline constexpr int readthroughend = 87;
inline constexpr int nonnumeric = 88;
inline constexpr int outofrange = 89;
inline constexpr int intextrange = 91;
inline constexpr int fieldtoowide = 94;
inline constexpr int negativefraction = 96;
inline constexpr int imagetoolong = 105;
inline constexpr int filefull = 106;
inline constexpr int cannotread = 107;
inline constexpr int endfilealready = 112;
// The memory ran out: an allocation failed.
inline constexpr int memoryexhausted = 49;
}  // namespace err

// The text of an error's message line.
const char* errormessage(int number);

// A report shows at most one diagnostic line of a file name or a location;
// each is kept up to this many characters.
inline constexpr std::size_t keptlength = 255;

// A copy of a text's first keptlength characters, held in the object.
class keptext {
 public:
  constexpr explicit keptext(std::string_view text = {}) noexcept { assign({text}); }
  // The pieces one after the other, as far as they fit. Only the first
  // piece may be this object's own text.
  constexpr void assign(std::initializer_list<std::string_view> pieces) noexcept {
    std::size_t length = 0;
    for (std::string_view piece : pieces) {
      std::size_t take = std::min(piece.size(), keptlength - length);
      std::copy_n(piece.begin(), take, text_ + length);
      length += take;
    }
    length_ = length;
  }
  constexpr std::string_view view() const noexcept { return {text_, length_}; }

 private:
  char text_[keptlength] = {};
  std::size_t length_ = 0;
};

// Tells the error reports where the program is, in words the user knows
// ("simple interest menu, question \"Principal?: \""): the pieces one after
// the other. The text is copied (its first keptlength characters) into the
// run's state (console/runstate.h); until the first call it is "start of
// the program".
void setlocation(std::initializer_list<std::string_view> pieces) noexcept;
inline void setlocation(std::string_view where) noexcept { setlocation({where}); }
std::string_view location() noexcept;

class runerror : public std::exception {
 public:
  // filename is given for the errors of an operation on a file object and
  // appears in the report; the location is taken from setlocation.
  explicit runerror(int number, std::string_view filename = {}) noexcept;

  int number() const { return number_; }
  std::string_view filename() const { return filename_.view(); }
  std::string_view where() const { return where_.view(); }
  const char* what() const noexcept override { return errormessage(number_); }

 private:
  int number_;
  keptext filename_;
  keptext where_;
};

}  // namespace console
