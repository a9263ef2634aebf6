// Issues a recorded sequence of write() calls and does nothing else: the
// baseline that a session of the program is compared with.
//
// The recording is a file of records, each a descriptor number (one byte),
// a byte count (four bytes, least significant first) and the bytes. The
// whole recording is read into memory first; then every record becomes one
// write() of its bytes to its descriptor, in order, as the program issued
// them.
//
// Usage: quantelo_replay RECORDING

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

bool readall(const char* name, std::vector<unsigned char>& into) {
  int fd = ::open(name, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    ::close(fd);
    return false;
  }
  // One buffer of the file's size, filled in place.
  into.resize(static_cast<std::size_t>(st.st_size));
  std::size_t have = 0;
  while (have < into.size()) {
    ssize_t got = ::read(fd, into.data() + have, into.size() - have);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    have += static_cast<std::size_t>(got);
  }
  ::close(fd);
  into.resize(have);
  return have == static_cast<std::size_t>(st.st_size);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s RECORDING\n", argv[0]);
    return 2;
  }
  std::vector<unsigned char> recording;
  if (!readall(argv[1], recording)) {
    std::perror(argv[1]);
    return 2;
  }
  std::size_t at = 0;
  while (at < recording.size()) {
    if (recording.size() - at < 5) {
      std::fprintf(stderr, "%s: truncated record\n", argv[1]);
      return 2;
    }
    int fd = recording[at];
    std::uint32_t length = 0;
    for (int k = 4; k >= 1; --k) length = length << 8 | recording[at + static_cast<std::size_t>(k)];
    at += 5;
    if (recording.size() - at < length) {
      std::fprintf(stderr, "%s: truncated record\n", argv[1]);
      return 2;
    }
    // One call per record, as recorded; a short write is not retried, since
    // the program's own writes to these destinations are never short.
    if (::write(fd, recording.data() + at, length) < 0) {
      std::perror("write");
      return 1;
    }
    at += length;
  }
  return 0;
}
