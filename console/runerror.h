// The one error type of the program. An error is never handled where it
// arises: it travels to the handler in main, which reports it and ends the
// run with exit status 1.
#pragma once

#include <exception>
#include <string>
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
}  // namespace err

// The text of an error's message line.
const char* errormessage(int number);

// Tells the error reports where the program is, in words the user knows
// ("simple interest menu, question \"Principal?: \"").
void setlocation(std::string_view where);
const std::string& location();

class runerror : public std::exception {
 public:
  // filename is given for the errors of an operation on a file object and
  // appears in the report; the location is taken from setlocation.
  explicit runerror(int number, std::string filename = {});

  int number() const { return number_; }
  const std::string& filename() const { return filename_; }
  const std::string& where() const { return where_; }
  const char* what() const noexcept override { return errormessage(number_); }

 private:
  int number_;
  std::string filename_;
  std::string where_;
};

}  // namespace console
