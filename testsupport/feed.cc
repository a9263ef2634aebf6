#include "testsupport/feed.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <stdexcept>

#include "console/os.h"
#include "console/standardfiles.h"

namespace testsupport {

namespace {
int memoryfile() {
  int fd = ::memfd_create("testsupport", MFD_CLOEXEC);
  if (fd < 0) throw std::runtime_error("memfd_create failed");
  return fd;
}
}  // namespace

int feed(std::string_view bytes) {
  int fd = memoryfile();
  if (!console::os::writeall(fd, bytes.data(), bytes.size()))
    throw std::runtime_error("cannot write the memory file");
  ::lseek(fd, 0, SEEK_SET);
  return fd;
}

void feedstdin(std::string_view bytes) {
  int fd = feed(bytes);
  ::dup2(fd, 0);
  ::close(fd);
  // Standard input made anew, as the run's start makes it; the rest of the
  // run's state stays as the test left it.
  std::destroy_at(&console::sysin);
  std::construct_at(&console::sysin, "sysin", 0, console::standardlinelength);
}

std::string contents(int fd) {
  std::string all;
  char block[4096];
  for (off_t at = 0;;) {
    ssize_t got = ::pread(fd, block, sizeof block, at);
    if (got <= 0) break;
    all.append(block, static_cast<std::size_t>(got));
    at += got;
  }
  return all;
}

piecedpipe::piecedpipe(std::string bytes, std::vector<std::size_t> pieces)
    : bytes_(std::move(bytes)), pieces_(std::move(pieces)) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
  read_ = ends[0];
  write_ = ends[1];
  writer_ = std::thread([this] { write(); });
}

piecedpipe::~piecedpipe() {
  stop_ = true;
  writer_.join();
  if (write_ >= 0) ::close(write_);
  ::close(read_);
}

void piecedpipe::write() {
  std::size_t at = 0;
  std::size_t next = 0;
  while (at < bytes_.size() && !stop_) {
    std::size_t length = next < pieces_.size() ? pieces_[next++] : bytes_.size() - at;
    if (length > bytes_.size() - at) length = bytes_.size() - at;
    // Until the reader has taken everything written before.
    for (;;) {
      int waiting = 0;
      if (::ioctl(read_, FIONREAD, &waiting) != 0 || waiting == 0 || stop_) break;
      std::this_thread::sleep_for(std::chrono::microseconds(20));
    }
    if (stop_ || !console::os::writeall(write_, bytes_.data() + at, length)) break;
    at += length;
  }
  ::close(write_);
  write_ = -1;
}

capture::capture(int fd) : fd_(fd), saved_(::dup(fd)), file_(memoryfile()) { ::dup2(file_, fd_); }

capture::~capture() {
  ::dup2(saved_, fd_);
  ::close(saved_);
  ::close(file_);
}

packets::packets(int redirected) : redirected_(redirected) {
  if (::socketpair(AF_UNIX, SOCK_SEQPACKET, 0, ends_) != 0) {
    throw std::runtime_error("no packet socket");
  }
  if (redirected_ >= 0) {
    saved_ = ::dup(redirected_);
    ::dup2(ends_[0], redirected_);
  }
}

packets::~packets() {
  if (redirected_ >= 0) {
    ::dup2(saved_, redirected_);
    ::close(saved_);
  }
  ::close(ends_[0]);
  ::close(ends_[1]);
}

writes packets::taken() {
  writes all;
  char packet[4096];
  for (;;) {
    ssize_t got = ::recv(ends_[1], packet, sizeof packet, MSG_DONTWAIT);
    if (got < 0) break;
    all.emplace_back(packet, static_cast<std::size_t>(got));
  }
  return all;
}

}  // namespace testsupport
