// The last resorts of a run: an allocation that fails ends it with the
// memory report, and an exception that reaches std::terminate (one that
// left a function that may not throw, or that nothing catches) ends it
// with a report and status 1 rather than an abort. A last resort runs
// once: a second fault while it reports still ends the run with status 1,
// after the terminal's reset. Each case runs in a process of its own.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <functional>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/session.h"
#include "console/infile.h"
#include "console/runerror.h"
#include "console/text.h"
#include "testsupport/report.h"

namespace {

using testsupport::anyline;
using testsupport::expectedline;
using testsupport::is;

constexpr char where[] = "simple interest menu, question \"Principal?: \"";

// The memory report: error 49, the program's own beside the table's.
std::vector<expectedline> memoryreport() { return testsupport::reportlines({49, "", {where}}); }

#if defined(__SANITIZE_ADDRESS__)
#define QUANTELO_OWN_ALLOCATOR 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUANTELO_OWN_ALLOCATOR 0
#endif
#endif
#ifndef QUANTELO_OWN_ALLOCATOR
#define QUANTELO_OWN_ALLOCATOR 1
#endif

void prepared() {
  quantelo::installlastresorts();
  console::setlocation(where);
}

[[noreturn]] void raise(int number, const char* filename) {
  throw console::runerror(number, filename);
}
[[noreturn]] void raiseother() { throw std::logic_error("not the program's"); }
[[noreturn]] void raisebadalloc() { throw std::bad_alloc(); }

// Exceptions leaving functions that may not throw: the program's own
// error, one of the standard library's that the program does not catch,
// and the one of an exhausted memory.
void throwsthrough(int number, const char* filename) noexcept { raise(number, filename); }
void throwsother() noexcept { raiseother(); }
void throwsbadalloc() noexcept { raisebadalloc(); }

// More than malloc ever gives: beyond the largest object size. The block is
// kept, so that the allocation cannot be left out.
char* volatile keptblock = nullptr;
void allocatetoomuch() {
  volatile std::size_t huge = std::numeric_limits<std::size_t>::max() / 2 + 1;
  keptblock = new char[huge];
}

// Limits the address space to little more than the process holds and takes
// blocks from malloc until it refuses one.
void exhaustmemory() {
  long pages = 0;
  std::ifstream("/proc/self/statm") >> pages;
  rlim_t size = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
  rlimit limit{size + (1 << 16), size + (1 << 16)};
  ::setrlimit(RLIMIT_AS, &limit);
  void* volatile block;  // kept, so that the blocks are really taken
  do {
    block = std::malloc(1024);
  } while (block != nullptr);
}

// A data file left open when the fault comes: the report ends the run as
// every report does, naming and closing it.
void withopenfile(void (*fault)()) {
  static console::infile data("/dev/null");
  data.open(console::blanks(30));
  fault();
}

struct lastresortcase {
  const char* name;
  std::function<void()> fault;
  std::vector<expectedline> report;  // on standard error
  bool ownallocator = false;         // needs the program's own failing allocator
};

TEST(LastResort, EndsWithItsReportAndStatus1) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const lastresortcase cases[] = {
      {"a failed allocation", allocatetoomuch, memoryreport(), true},
      // std::terminate without an exception while the heap refuses even a
      // small block: an exception could not be thrown for want of memory.
      {"std::terminate without memory",
       [] {
         exhaustmemory();
         std::terminate();
       },
       memoryreport(), true},
      {"a program error that cannot be caught", [] { throwsthrough(105, "amounts.txt"); },
       testsupport::reportlines({105, "amounts.txt", {where}})},
      {"another exception that cannot be caught", throwsother,
       testsupport::internalreportlines({where})},
      {"std::terminate without an exception", [] { std::terminate(); },
       testsupport::internalreportlines({where})},
      {"std::bad_alloc that cannot be caught", throwsbadalloc, memoryreport()},
      {"another exception, with a data file open", [] { withopenfile(throwsother); },
       testsupport::internalreportlines({where}, {is("The file(s) /dev/null"), anyline()})},
  };
  for (const lastresortcase& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.ownallocator && !QUANTELO_OWN_ALLOCATOR) continue;  // the sanitizer reports it itself
    EXPECT_EXIT(
        {
          prepared();
          c.fault();
        },
        testing::ExitedWithCode(1), testsupport::diagnostics(c.report));
  }
}

// A terminal on standard output for the process that a death test forks:
// the test reads what was written on it.
class pseudoterminal {
 public:
  pseudoterminal() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
    slave_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY);
    termios raw{};
    if (slave_ >= 0 && ::tcgetattr(slave_, &raw) == 0) {
      ::cfmakeraw(&raw);  // the bytes as written, no CR added
      ::tcsetattr(slave_, TCSANOW, &raw);
    }
  }
  ~pseudoterminal() {
    if (slave_ >= 0) ::close(slave_);
    if (master_ >= 0) ::close(master_);
  }
  pseudoterminal(const pseudoterminal&) = delete;
  pseudoterminal& operator=(const pseudoterminal&) = delete;

  bool ready() const { return slave_ >= 0; }
  int slave() const { return slave_; }
  // What has been written on the terminal and not read yet; the slave
  // stays open here, so nothing written is lost when the writer ends.
  std::string written() const {
    std::string all;
    char block[256];
    pollfd waiting{master_, POLLIN, 0};
    while (::poll(&waiting, 1, 200) > 0) {
      ssize_t got = ::read(master_, block, sizeof block);
      if (got <= 0) break;
      all.append(block, static_cast<std::size_t>(got));
    }
    return all;
  }

 private:
  int master_ = -1;
  int slave_ = -1;
};

// A second fault while the report is written: every write to standard
// error raises SIGPIPE, whose handler is a fault of its own (std::terminate),
// again at each write, since the handler may interrupt itself.
void reportfailsagainandagain() {
  int ends[2];
  if (::pipe(ends) != 0) std::_Exit(3);
  ::close(ends[0]);
  ::dup2(ends[1], 2);
  struct sigaction fault {};
  fault.sa_handler = [](int) { std::terminate(); };
  fault.sa_flags = SA_NODEFER;
  sigemptyset(&fault.sa_mask);
  ::sigaction(SIGPIPE, &fault, nullptr);
}

TEST(LastResort, SecondFaultDuringTheReportEndsTheRunAfterTheReset) {
  // The process is forked where it stands, so that the terminal made here
  // is the one it writes on.
  GTEST_FLAG_SET(death_test_style, "fast");
  struct secondfault {
    const char* name;
    void (*first)();
    bool ownallocator = false;
  } const cases[] = {
      {"during the internal error's report", throwsother},
      {"during the report of a program error", [] { throwsthrough(105, "amounts.txt"); }},
      {"during the memory report", allocatetoomuch, true},
  };
  for (const secondfault& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.ownallocator && !QUANTELO_OWN_ALLOCATOR) continue;
    pseudoterminal terminal;
    ASSERT_TRUE(terminal.ready()) << "no pseudo-terminal";
    EXPECT_EXIT(
        {
          ::dup2(terminal.slave(), 1);
          prepared();
          reportfailsagainandagain();
          c.first();
        },
        testing::ExitedWithCode(1), "");
    // The terminal's reset (select graphic rendition 0) and a line end,
    // once: the report that failed is not begun again.
    EXPECT_EQ(terminal.written(), "\x1b[0m\r\n");
  }
}

}  // namespace
