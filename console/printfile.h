// The print file: standard output. Output operations fill its image; each
// outimage or breakoutimage hands the bytes to the system at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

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
  void outimage();
  void breakoutimage();
  // Sets the page length and returns the previous one: n > 0 sets n, 0 the
  // default, n < 0 a length that is never reached.
  std::int32_t linesperpage(std::int32_t n);

  const std::string& filename() const { return filename_; }
  const std::string& image() const { return image_; }
  std::size_t pos() const { return pos_ + 1; }
  std::int32_t line() const { return line_; }

  // Writes the pending line at the end of a run; a failure is ignored
  // because the run is ending anyway.
  void finish() noexcept;

 private:
  // Places an edited item in a field of width w at pos.
  void field(const char* item, std::size_t length, std::int32_t w);
  void clear();
  // Writes the image as a line; false when the system refused the bytes.
  bool emitline() noexcept;
  // A write that the system did not take in full: error 106.
  [[noreturn]] void failed();

  std::string filename_;
  int fd_;
  std::string image_;
  std::size_t pos_ = 0;  // index of the next free position in image_
  std::int32_t spacing_ = 1;
  std::int32_t linesperpage_;
  std::int32_t line_ = 1;
  std::string linebytes_;  // reused for the bytes of each line
};

}  // namespace console
