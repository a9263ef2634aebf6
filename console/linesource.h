// Splits a byte stream into lines, reading the stream in blocks.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace console {

class linesource {
 public:
  enum class status { line, end, toolong, failed };

  explicit linesource(int fd = -1) : fd_(fd) {}

  void attach(int fd);
  int fd() const { return fd_; }

  // Delivers the next line without its LF and without a CR directly before
  // the LF. A line whose stored characters exceed capacity is toolong; the
  // view stays valid until the next call.
  status next(std::string_view& line, std::size_t capacity);

 private:
  bool fill();  // reads one more block; false at end of stream

  int fd_;
  bool atend_ = false;
  bool failed_ = false;
  std::vector<char> buffer_;
  std::size_t head_ = 0;  // first byte not yet delivered
  std::size_t tail_ = 0;  // end of the bytes read
};

}  // namespace console
