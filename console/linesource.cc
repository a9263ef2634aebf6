#include "console/linesource.h"

#include <cstring>

#include "console/os.h"

namespace console {

namespace {
constexpr std::size_t blocksize = 64 * 1024;
}

void linesource::attach(int fd) {
  fd_ = fd;
  atend_ = false;
  failed_ = false;
  head_ = 0;
  tail_ = 0;
}

bool linesource::fill() {
  if (atend_) return false;
  if (head_ > 0) {  // drop what was delivered before reading more
    std::memmove(buffer_.data(), buffer_.data() + head_, tail_ - head_);
    tail_ -= head_;
    head_ = 0;
  }
  // The buffer grows only while a pending line is longer than ever before.
  if (buffer_.size() < tail_ + blocksize) buffer_.resize(tail_ + blocksize);
  long got = os::readsome(fd_, buffer_.data() + tail_, buffer_.size() - tail_);
  if (got < 0) failed_ = true;
  if (got <= 0) {
    atend_ = true;
    return false;
  }
  tail_ += static_cast<std::size_t>(got);
  return true;
}

linesource::status linesource::next(std::string_view& line, std::size_t capacity) {
  std::size_t scanned = 0;  // bytes after head_ known to hold no LF
  for (;;) {
    const char* start = buffer_.data() + head_;
    std::size_t available = tail_ - head_;
    // An empty buffer may have no storage at all, and memchr must not be
    // given a null pointer even for no bytes.
    const char* lf = nullptr;
    if (available > scanned) {
      lf = static_cast<const char*>(std::memchr(start + scanned, '\n', available - scanned));
    }
    if (lf != nullptr) {
      auto length = static_cast<std::size_t>(lf - start);
      head_ += length + 1;
      if (length > 0 && start[length - 1] == '\r') --length;
      line = std::string_view(start, length);
      return length > capacity ? status::toolong : status::line;
    }
    scanned = available;
    // Even a CR LF to come cannot bring this line back within capacity.
    if (available > capacity + 1) return status::toolong;
    if (!fill()) {
      if (failed_) return status::failed;
      if (available == 0) return status::end;
      line = std::string_view(buffer_.data() + head_, available);
      head_ = tail_;
      return available > capacity ? status::toolong : status::line;
    }
  }
}

}  // namespace console
