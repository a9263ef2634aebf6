#include "console/os.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace console::os {

bool writeall(int fd, const char* bytes, std::size_t n) {
  while (n > 0) {
    ssize_t done = ::write(fd, bytes, n);
    if (done < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (done == 0) return false;
    bytes += done;
    n -= static_cast<std::size_t>(done);
  }
  return true;
}

long readsome(int fd, char* into, std::size_t n) {
  for (;;) {
    ssize_t got = ::read(fd, into, n);
    if (got >= 0 || errno != EINTR) return static_cast<long>(got);
  }
}

int openread(const std::string& name) {
  int fd;
  do {
    fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  // A directory opens but cannot be read as lines: it counts as a file
  // that cannot be opened.
  struct stat status {};
  if (fd >= 0 && ::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

void closefd(int fd) { ::close(fd); }

bool isterminal(int fd) { return ::isatty(fd) == 1; }

}  // namespace console::os
