// Helpers for tests: descriptors that hold given bytes, and capture of
// what is written to a descriptor.
#pragma once

#include <string>
#include <string_view>

namespace testsupport {

// A descriptor open for reading, positioned at the start of the bytes.
int feed(std::string_view bytes);

// Connects standard input (and console::sysin) to the bytes.
void feedstdin(std::string_view bytes);

// While alive, what is written to fd goes to a memory file; text() gives
// everything written so far.
class capture {
 public:
  explicit capture(int fd);
  ~capture();
  capture(const capture&) = delete;
  capture& operator=(const capture&) = delete;
  std::string text() const;

 private:
  int fd_;
  int saved_;
  int file_;
};

}  // namespace testsupport
