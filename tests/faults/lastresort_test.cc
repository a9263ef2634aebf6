// The last resorts of a run: an allocation that fails ends it with the
// memory report, and an exception that reaches std::terminate (one that
// left a function that may not throw, or that nothing catches) ends it
// with a report and status 1 rather than an abort. Each case runs in a
// process of its own.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <limits>
#include <new>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>

#include "app/session.h"
#include "console/runerror.h"
#include "testsupport/testtexts.h"

namespace {

// Matches what a death test wrote on standard error when it holds the
// text whole.
class holding {
 public:
  using is_gtest_matcher = void;
  explicit holding(std::string text) : text_(std::move(text)) {}
  bool MatchAndExplain(const std::string& got, std::ostream*) const {
    return got.find(text_) != std::string::npos;
  }
  void DescribeTo(std::ostream* os) const { *os << "holds " << testing::PrintToString(text_); }
  void DescribeNegationTo(std::ostream* os) const {
    *os << "does not hold " << testing::PrintToString(text_);
  }

 private:
  std::string text_;
};

testing::Matcher<const std::string&> HasSubstr(std::string text) {
  return holding(std::move(text));
}

constexpr char where[] = "simple interest menu, question \"Principal?: \"";

// The last lines of every report: the place and "Error terminated".
std::string ending() {
  return "Where: " + std::string(where) + "\r\n" + testsupport::text("errorterminated") + "\r\n";
}

// The whole report of the error, its lines ended by CR LF.
std::string reportof(int number, const std::string& message, const std::string& filename = "") {
  std::string text = "Run-time error no. " + std::to_string(number) + "\r\n" + message + "\r\n";
  if (!filename.empty()) text += " Filename: " + filename + "\r\n";
  return text + ending();
}

// The memory report: error 49, the program's own beside the table's.
std::string memoryreport() { return reportof(49, "Memory exhausted."); }

class LastResort : public testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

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

TEST_F(LastResort, FailedAllocationEndsWithTheMemoryReport) {
#if QUANTELO_OWN_ALLOCATOR
  EXPECT_EXIT(
      {
        prepared();
        // More than malloc ever gives: beyond the largest object size.
        volatile std::size_t huge = std::numeric_limits<std::size_t>::max() / 2 + 1;
        char* block = new char[huge];
        block[0] = 1;
        delete[] block;
      },
      testing::ExitedWithCode(1), HasSubstr(memoryreport()));
#else
  GTEST_SKIP() << "the sanitizer's allocator reports a failed allocation itself";
#endif
}

// Limits the address space to little more than the process holds and takes
// blocks from malloc until it refuses one.
[[maybe_unused]] void exhaustmemory() {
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

// std::terminate without an exception while the heap refuses even a small
// block: an exception could not be thrown for want of memory.
TEST_F(LastResort, TerminateWithoutMemoryIsTheMemoryReport) {
#if QUANTELO_OWN_ALLOCATOR
  EXPECT_EXIT(
      {
        prepared();
        exhaustmemory();
        std::terminate();
      },
      testing::ExitedWithCode(1), HasSubstr(memoryreport()));
#else
  GTEST_SKIP() << "the sanitizer's allocator reports a failed allocation itself";
#endif
}

TEST_F(LastResort, ProgramErrorThatCannotBeCaughtIsReported) {
  EXPECT_EXIT(
      {
        prepared();
        throwsthrough(105, "amounts.txt");
      },
      testing::ExitedWithCode(1),
      HasSubstr(reportof(105, testsupport::errormessage(105), "amounts.txt")));
}

TEST_F(LastResort, OtherExceptionsAndTerminateEndWithStatus1) {
  const std::string internal = "Internal error: the run cannot go on.\r\n" + ending();
  EXPECT_EXIT(
      {
        prepared();
        throwsother();
      },
      testing::ExitedWithCode(1), HasSubstr(internal));
  EXPECT_EXIT(
      {
        prepared();
        std::terminate();
      },
      testing::ExitedWithCode(1), HasSubstr(internal));
  EXPECT_EXIT(
      {
        prepared();
        throwsbadalloc();
      },
      testing::ExitedWithCode(1), HasSubstr(memoryreport()));
}

}  // namespace
