// Issues a recorded sequence of write() calls and does nothing else: the
// baseline that a session of the program is compared with.
//
// The recording is a file of records, each a descriptor number (one byte),
// a byte count (four bytes, least significant first) and the bytes. The
// whole recording is mapped into memory first; then every record becomes
// one write() of its bytes to its descriptor, in order, as the program
// issued them.
//
// Usage: quantelo_replay RECORDING

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>

namespace {

// The whole file, mapped with its pages made present at once: the baseline
// neither copies the recording nor takes a page fault for each page of it.
const unsigned char* mapall(const char* name, std::size_t& size) {
  int fd = ::open(name, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    ::close(fd);
    return nullptr;
  }
  size = static_cast<std::size_t>(st.st_size);
  void* pages = size == 0 ? nullptr
                          : ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
  ::close(fd);
  if (pages == MAP_FAILED) return nullptr;
  static const unsigned char empty = 0;
  return size == 0 ? &empty : static_cast<const unsigned char*>(pages);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s RECORDING\n", argv[0]);
    return 2;
  }
  std::size_t size = 0;
  const unsigned char* at = mapall(argv[1], size);
  if (at == nullptr) {
    std::perror(argv[1]);
    return 2;
  }
  const unsigned char* end = at + size;
  while (at != end) {
    if (end - at < 5) {
      std::fprintf(stderr, "%s: truncated record\n", argv[1]);
      return 2;
    }
    int fd = at[0];
    std::uint32_t length = static_cast<std::uint32_t>(at[1]) | static_cast<std::uint32_t>(at[2]) << 8 |
                           static_cast<std::uint32_t>(at[3]) << 16 |
                           static_cast<std::uint32_t>(at[4]) << 24;
    at += 5;
    if (static_cast<std::size_t>(end - at) < length) {
      std::fprintf(stderr, "%s: truncated record\n", argv[1]);
      return 2;
    }
    // One call per record, as recorded; a short write is not retried, since
    // the program's own writes to these destinations are never short.
    if (::write(fd, at, length) < 0) {
      std::perror("write");
      return 1;
    }
    at += length;
  }
  return 0;
}
