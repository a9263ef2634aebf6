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
    std::memmove(buffer_.get(), buffer_.get() + head_, tail_ - head_);
    tail_ -= head_;
    head_ = 0;
  }
  // The buffer grows only while a pending line is longer than ever before;
  // new char[] leaves the bytes as the system hands them out.
  if (size_ < tail_ + blocksize) {
    std::unique_ptr<char[]> larger(new char[tail_ + blocksize]);
    if (tail_ > 0) std::memcpy(larger.get(), buffer_.get(), tail_);
    buffer_ = std::move(larger);
    size_ = tail_ + blocksize;
  }
  long got = os::readsome(fd_, buffer_.get() + tail_, size_ - tail_);
  if (got < 0) failed_ = true;
  if (got <= 0) {
    atend_ = true;
    return false;
  }
  tail_ += static_cast<std::size_t>(got);
  return true;
}

linesource::status linesource::nextslow(std::string_view& line, std::size_t capacity,
                                        std::size_t scanned) {
  for (;;) {
    std::size_t available = tail_ - head_;
    // Even a CR LF to come cannot bring this line back within capacity.
    if (available > capacity + 1) return status::toolong;
    if (!fill()) {
      if (failed_) return status::failed;
      if (available == 0) return status::end;
      line = std::string_view(buffer_.get() + head_, available);
      head_ = tail_;
      return available > capacity ? status::toolong : status::line;
    }
    // fill moved the pending bytes to the front of the buffer.
    const char* start = buffer_.get() + head_;
    available = tail_ - head_;
    if (const void* lf = std::memchr(start + scanned, '\n', available - scanned)) {
      return deliver(start, static_cast<const char*>(lf), line, capacity);
    }
    scanned = available;
  }
}

}  // namespace console
