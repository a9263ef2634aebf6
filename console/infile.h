// Input files: standard input and the data files. Each holds one line at a
// time in its image, from which characters, integers, reals and texts are
// taken.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/linesource.h"
#include "console/linestore.h"
#include "console/numscan.h"

namespace console {

// Character that stands in the image once end of file has been met.
inline constexpr char endfilemark = 25;
// A line that begins with this character (Ctrl-Z) means end of file.
inline constexpr char endfilekey = 26;

class infile {
 public:
  // A data file, closed: keeps its own copy of the name; an empty name is
  // error 81.
  explicit infile(std::string filename);

  // A file that is already connected to an open descriptor, such as
  // standard input.
  infile(std::string filename, int fd, int linelength);

  infile(const infile&) = delete;
  infile& operator=(const infile&) = delete;
  ~infile();

  // Opens the named file read-only with a line image as long as the text
  // image, blank. False, and the file stays closed, when it cannot be
  // opened.
  bool open(std::string image);
  // False when the file was not open.
  bool close();

  bool endfile() const { return endfile_; }
  const std::string& filename() const { return filename_; }
  std::string image() const { return std::string(store_.image(), store_.size()); }
  // The next position to be read, from 1 to the image length + 1.
  std::size_t pos() const { return pos_ + 1; }

  void inimage();
  std::int32_t inint() { return item(scanint); }
  double inreal() { return item(scanreal); }
  char inchar();
  std::string intext(int n);

  // Moves to the next item across lines, passing over blanks and TABs.
  // False when end of file is met instead.
  bool finditem();

 private:
  [[noreturn]] void fail(int number) const;
  // inint and inreal: the next item, found across lines, read by scan.
  template <class T>
  T item(scanned<T> (*scan)(std::string_view, std::size_t));
  void setendfile();
  // Sets the image to blanks from index from on.
  void blankfrom(std::size_t from);

  std::string filename_;
  linestore store_;
  std::size_t pos_ = 0;  // index of the next character in the image
  // Past this index the image holds only blanks, so that a short line
  // costs no more than its own characters.
  std::size_t filled_ = 0;
  bool endfile_ = true;
  bool open_ = false;
  linesource source_;
};

}  // namespace console
