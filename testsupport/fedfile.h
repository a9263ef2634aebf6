// An input file on given bytes, and what its image holds after a line was
// read.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "console/infile.h"
#include "console/standardfiles.h"
#include "testsupport/feed.h"

namespace testsupport {

// The line, then blanks up to the length of the image.
inline std::string padded(const std::string& line,
                          std::size_t length = console::standardlinelength) {
  return line + std::string(length - line.size(), ' ');
}

// An input file with an image of the given length, reading a memory file
// that holds the bytes.
class fedfile {
 public:
  explicit fedfile(std::string_view bytes, int length = console::standardlinelength)
      : fd_(feed(bytes)), file_("input", fd_, length) {}
  ~fedfile() { ::close(fd_); }
  fedfile(const fedfile&) = delete;
  fedfile& operator=(const fedfile&) = delete;
  console::infile& operator*() { return file_; }
  console::infile* operator->() { return &file_; }

 private:
  int fd_;
  console::infile file_;
};

}  // namespace testsupport
