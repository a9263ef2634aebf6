// Allocation failures on demand, for the fault tests: a library loaded with
// LD_PRELOAD in front of the C library, whose allocation functions it
// stands in for. Allocations are counted from the moment the program's own
// start-up begins (__libc_start_main, which makes the program's static
// objects before it calls main), so that the dynamic loader's are not.
//
//   QUANTELO_FAIL_ALLOCATION=k   the k-th allocation counted and every one
//                                after it fail with ENOMEM (1: all of them)
//   QUANTELO_ALLOCATION_LOG=path receives the line "refused allocation k"
//                                when the k-th allocation is refused, one
//                                line for each allocation that failed
//                                before main, injected or refused by the
//                                system ("refused before main N"), and at a
//                                normal end of the process the line
//                                "allocations N before main M"
//
// Nothing here allocates or uses stdio: the log is written with open and
// write. The program is single-threaded, so plain counters do.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* old, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
}

namespace {

bool counting = false;  // from the start of the program's own start-up on
bool inmain = false;
unsigned long counted = 0;
unsigned long beforemain = 0;
unsigned long failfrom = 0;  // 0: none injected
const char* logpath = nullptr;

int (*realmain)(int, char**, char**) = nullptr;

// One line of the log, built without the heap.
struct logline {
  char text[128];
  std::size_t length = 0;
  logline& operator<<(const char* words) {
    std::size_t n = std::strlen(words);
    std::memcpy(text + length, words, n);
    length += n;
    return *this;
  }
  logline& operator<<(unsigned long n) {
    char digits[24];
    std::size_t d = 0;
    do {
      digits[d++] = static_cast<char>('0' + n % 10);
      n /= 10;
    } while (n != 0);
    while (d > 0) text[length++] = digits[--d];
    return *this;
  }
};

// Appends the line and a line end to the log.
void writelog(logline& line) {
  if (logpath == nullptr) return;
  line << "\n";
  int fd = ::open(logpath, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return;
  ssize_t written = ::write(fd, line.text, line.length);
  static_cast<void>(written);
  ::close(fd);
}

// Counts one allocation; true when it is to fail. The first one refused
// is logged, so that a test can tell that the refusal happened.
bool refuse() {
  if (!counting) return false;
  ++counted;
  if (!inmain) ++beforemain;
  if (failfrom == 0 || counted < failfrom) return false;
  if (counted == failfrom) {
    logline line;
    writelog(line << "refused allocation " << counted);
  }
  return true;
}

// What an allocation gives back: a failure before main is logged.
void* given(void* block) {
  if (block == nullptr && counting && !inmain) {
    logline line;
    writelog(line << "refused before main " << counted);
  }
  return block;
}

void* refused() {
  errno = ENOMEM;
  return given(nullptr);
}

int countedmain(int argc, char** argv, char** envp) {
  inmain = true;
  return realmain(argc, argv, envp);
}

void atend() {
  logline line;
  writelog(line << "allocations " << counted << " before main " << beforemain);
}

}  // namespace

extern "C" {

using startmain = int (*)(int (*)(int, char**, char**), int, char**, void (*)(), void (*)(),
                          void (*)(), void*);

int __libc_start_main(int (*main)(int, char**, char**), int argc, char** argv, void (*init)(),
                      void (*fini)(), void (*rtldfini)(), void* stackend) {
  auto real = reinterpret_cast<startmain>(::dlsym(RTLD_NEXT, "__libc_start_main"));
  if (const char* from = std::getenv("QUANTELO_FAIL_ALLOCATION"))
    failfrom = std::strtoul(from, nullptr, 10);
  logpath = std::getenv("QUANTELO_ALLOCATION_LOG");
  std::atexit(atend);  // registered before counting starts
  realmain = main;
  counting = true;
  return real(countedmain, argc, argv, init, fini, rtldfini, stackend);
}

void* malloc(std::size_t size) {
  if (refuse()) return refused();
  return given(__libc_malloc(size));
}

void* calloc(std::size_t count, std::size_t size) {
  if (refuse()) return refused();
  return given(__libc_calloc(count, size));
}

void* realloc(void* old, std::size_t size) {
  if (refuse()) return refused();
  return given(__libc_realloc(old, size));
}

void* memalign(std::size_t alignment, std::size_t size) {
  if (refuse()) return refused();
  return given(__libc_memalign(alignment, size));
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
  return memalign(alignment, size);
}

int posix_memalign(void** into, std::size_t alignment, std::size_t size) {
  if (refuse()) {
    refused();
    return ENOMEM;
  }
  void* block = given(__libc_memalign(alignment, size));
  if (block == nullptr) return ENOMEM;
  *into = block;
  return 0;
}

void* valloc(std::size_t size) { return memalign(static_cast<std::size_t>(::getpagesize()), size); }

}  // extern "C"
