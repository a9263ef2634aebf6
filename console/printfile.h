// The print file: standard output. Output operations fill its image; each
// outimage or breakoutimage hands the bytes to the system at once. Where
// nothing is pending, a text that breakouttext writes and a line fixed when
// the program was built go to the system as they stand, without the image.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/fixedline.h"
#include "console/linestore.h"
#include "console/os.h"

namespace console {

class printfile {
 public:
  printfile(std::string filename, int fd, int linelength);

  printfile(const printfile&) = delete;
  printfile& operator=(const printfile&) = delete;

  void outtext(std::string_view t);
  void outchar(char c);
  void outint(std::int32_t i, std::int32_t w);
  void outfix(double r, std::int32_t n, std::int32_t w);
  // An amount of whole cents with two decimals, exactly, in a field of
  // width w as outfix places its items.
  void outcents(std::int64_t cents, std::int32_t w);
  void outimage();
  void breakoutimage();
  // outtext(t), then breakoutimage(). With nothing pending and t no longer
  // than the image, t goes to the system as it stands, in one write, and
  // the image is not touched.
  void breakouttext(std::string_view t) {
    if (pos_ == 0 && t.size() <= store_.size()) {
      if (!t.empty()) writeasis(t.data(), t.size());
    } else {
      outtext(t);
      breakoutimage();
    }
  }
  // outtext(t), then outimage().
  void outline(std::string_view t) {
    outtext(t);
    outimage();
  }
  // The same for a line fixed when the program was built: with nothing
  // pending, its bytes go out as they stand.
  void outline(const lineview& l) {
    if (pos_ == 0 && l.text.size() <= store_.size()) {
      if (!writeline(l.line.data(), l.line.size())) failed();
    } else {
      outline(l.text);
    }
  }
  // Sets the page length and returns the previous one: n > 0 sets n, 0 the
  // default, n < 0 a length that is never reached.
  std::int32_t linesperpage(std::int32_t n);

  const std::string& filename() const { return filename_; }
  // The image as it stands: what is pending, then blanks.
  std::string image() const;
  std::size_t pos() const { return pos_ + 1; }
  // Whether the image holds anything that has not been written.
  bool pending() const { return pos_ != 0; }
  std::int32_t line() const { return line_; }

  // Writes the pending line at the end of a run; a failure is ignored
  // because the run is ending anyway.
  void finish() noexcept;

 private:
  // Places an edited item in a field of width w at pos.
  void field(const char* item, std::size_t length, std::int32_t w);
  // Writes the image as a line; false when the system refused the bytes.
  bool writeimage() noexcept;
  // Writes a whole line, CR LF included, of length bytes at bytes, counts
  // it and leaves the image empty: the page counting of every line. A line
  // that begins a new page goes out after the form feed that stands in the
  // byte before bytes. False when the system refused the bytes.
  bool writeline(const char* bytes, std::size_t length) noexcept {
    if (line_ > linesperpage_) {
      --bytes;
      ++length;
      line_ = 1;
    }
    line_ += spacing_;
    pos_ = 0;
    return os::writeall(fd_, bytes, length);
  }
  // Writes n bytes as they stand, with nothing pending: text that ends no
  // line, or what the image holds of one.
  void writeasis(const char* bytes, std::size_t n) {
    if (!os::writeall(fd_, bytes, n)) failed();
  }
  // A write that the system did not take in full: error 106.
  [[noreturn]] void failed();

  std::string filename_;
  int fd_;
  // The image is blank from pos_ on: everything written into it lies
  // before pos_, so that the trimming of a line stops there. The byte
  // before it holds the form feed of a new page.
  linestore store_;
  std::size_t pos_ = 0;  // index of the next free position in the image
  std::int32_t spacing_ = 1;
  std::int32_t linesperpage_;
  std::int32_t line_ = 1;
};

}  // namespace console
