// Splits a byte stream into lines, reading the stream in blocks.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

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
  status next(std::string_view& line, std::size_t capacity) {
    // The usual case, inline: the whole line and its LF are in the buffer
    // already. An empty buffer may have no storage at all, and memchr must
    // not be given a null pointer even for no bytes.
    std::size_t available = tail_ - head_;
    if (available != 0) {
      const char* start = buffer_.get() + head_;
      if (const void* lf = std::memchr(start, '\n', available)) {
        return deliver(start, static_cast<const char*>(lf), line, capacity);
      }
    }
    return nextslow(line, capacity, available);
  }

 private:
  // The line from start to its LF at lf.
  status deliver(const char* start, const char* lf, std::string_view& line,
                 std::size_t capacity) {
    auto length = static_cast<std::size_t>(lf - start);
    head_ += length + 1;
    if (length > 0 && start[length - 1] == '\r') --length;
    line = std::string_view(start, length);
    return length > capacity ? status::toolong : status::line;
  }
  // The rest of next: scanned bytes after head_ are known to hold no LF.
  status nextslow(std::string_view& line, std::size_t capacity, std::size_t scanned);
  bool fill();  // reads one more block; false at end of stream

  int fd_;
  bool atend_ = false;
  bool failed_ = false;
  // Made at the first read, and never filled with anything but the bytes
  // read: no block of it is touched before the system puts bytes there.
  std::unique_ptr<char[]> buffer_;
  std::size_t size_ = 0;
  std::size_t head_ = 0;  // first byte not yet delivered
  std::size_t tail_ = 0;  // end of the bytes read
};

}  // namespace console
