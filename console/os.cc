#include "console/os.h"

#include <fcntl.h>
#include <stdio.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace console::os {

namespace {

bool notready(int error) { return error == EAGAIN || error == EWOULDBLOCK; }

// Blocks until the descriptor is ready for events, or has hung up or
// failed, in which case the next call reports what happened. False only
// when poll itself fails. Async-signal-safe.
bool waitfor(int fd, short events) {
  pollfd p{fd, events, 0};
  for (;;) {
    int ready = ::poll(&p, 1, -1);
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) return false;
  }
}

// After a read or write that failed: whether to try it again, because it
// was interrupted or the descriptor was not ready and now is. Kept out of
// line, so that the loops around the calls stay small.
[[gnu::noinline, gnu::cold]] bool retry(int fd, short events) {
  if (errno == EINTR) return true;
  return notready(errno) && waitfor(fd, events);
}

}  // namespace

bool writeall(int fd, const char* bytes, std::size_t n) {
  while (n > 0) {
    ssize_t done = ::write(fd, bytes, n);
    if (done < 0) {
      if (retry(fd, POLLOUT)) continue;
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
    if (got >= 0) return static_cast<long>(got);
    if (!retry(fd, POLLIN)) return -1;
  }
}

int openread(const std::string& name) {
  // The system takes a name up to its first NUL, so a name that holds one
  // would open another file: no file has such a name.
  if (name.find('\0') != std::string::npos) {
    errno = ENOENT;
    return -1;
  }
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

int createnew(const std::string& name) {
  int fd;
  do {
    fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

bool syncandclose(int fd) {
  int synced;
  do {
    synced = ::fsync(fd);
  } while (synced != 0 && errno == EINTR);
  int error = errno;
  // A close that fails reports a write that failed late; EINTR leaves the
  // descriptor closed on this system, so it is not tried again.
  bool closed = ::close(fd) == 0 || errno == EINTR;
  if (synced != 0) errno = error;
  return synced == 0 && closed;
}

bool linknew(const std::string& from, const std::string& to) {
  if (::link(from.c_str(), to.c_str()) == 0) return true;
  // File systems without hard links refuse them with EPERM or EOPNOTSUPP.
  if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS) return false;
  return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0;
}

void removename(const char* name) { ::unlink(name); }

bool isfolder(const std::string& name) {
  struct stat status {};
  return ::stat(name.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool isterminal(int fd) { return ::isatty(fd) == 1; }

void* mappages(std::size_t n) {
  void* pages = ::mmap(nullptr, n, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return pages == MAP_FAILED ? nullptr : pages;
}

void unmappages(void* pages, std::size_t n) { ::munmap(pages, n); }

}  // namespace console::os
