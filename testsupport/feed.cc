#include "testsupport/feed.h"

#include <sys/mman.h>
#include <unistd.h>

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
  console::os::writeall(fd, bytes.data(), bytes.size());
  ::lseek(fd, 0, SEEK_SET);
  return fd;
}

void feedstdin(std::string_view bytes) {
  int fd = feed(bytes);
  ::dup2(fd, 0);
  ::close(fd);
  console::sysin.attach(0);
}

capture::capture(int fd) : fd_(fd), saved_(::dup(fd)), file_(memoryfile()) { ::dup2(file_, fd_); }

capture::~capture() {
  ::dup2(saved_, fd_);
  ::close(saved_);
  ::close(file_);
}

std::string capture::text() const {
  std::string all;
  char block[4096];
  for (off_t at = 0;;) {
    ssize_t got = ::pread(file_, block, sizeof block, at);
    if (got <= 0) break;
    all.append(block, static_cast<std::size_t>(got));
    at += got;
  }
  return all;
}

}  // namespace testsupport
