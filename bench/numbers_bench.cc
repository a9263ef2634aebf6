// Per-call cost of writing an amount with outfix and of reading one with
// inreal, each beside the C library function that does the same work
// (snprintf "%.2f", strtod), in the same run and on the same amounts.
//
// Three levels for each direction:
//  - the conversion alone: editfix against snprintf, scanreal against strtod;
//  - a whole output field: outfix(amount, 2, 40) on a print file open to
//    /dev/null, followed by breakoutimage so that the line never fills,
//    against snprintf, the same right-justified 40-character field and the
//    same write();
//  - a whole read: inimage and inreal on an input file of one amount per
//    line (and inreal alone, reaching the next line by its item search)
//    against fgets and strtod on the same file.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "console/infile.h"
#include "console/numedit.h"
#include "console/numscan.h"
#include "console/printfile.h"

namespace {

// Amounts as the menus show them: results of the simple interest and
// partial payment formulas, typed principals, small and large values.
constexpr std::array<double, 16> amounts = {1234.56,
                                            0.05,
                                            250000.0,
                                            12.0,
                                            1023.9344262295082,
                                            359.36699999999996,
                                            24.0,
                                            2550.6944444444443,
                                            99.995,
                                            1.005,
                                            357.0,
                                            0.1246,
                                            73000.5,
                                            -12.5,
                                            9999999.99,
                                            2499.319357473455};

// Amounts as a user types them.
constexpr std::array<const char*, 16> typed = {
    "1234.56",  "0.05", "250000",     "12",    "1023.93", "359.37", "99.995",  "1.005",
    "73000.50", "12.5", "9999999.99", "0.125", "365",     "1000",   "2500.00", "-4.75"};

constexpr std::size_t mask = amounts.size() - 1;
static_assert((amounts.size() & mask) == 0 && typed.size() == amounts.size());

constexpr int fieldwidth = 40;
constexpr int linelength = 132;

int opennull() {
  int fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (fd < 0) throw std::runtime_error("cannot open /dev/null");
  return fd;
}

// --- The conversion alone -------------------------------------------------

void BM_editfix(benchmark::State& state) {
  char out[console::fixitemmax];
  std::size_t i = 0;
  for (auto _ : state) {
    std::size_t n = console::editfix(amounts[i++ & mask], 2, out);
    benchmark::DoNotOptimize(n);
    benchmark::DoNotOptimize(out);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_editfix);

void BM_snprintf_fixed(benchmark::State& state) {
  char out[console::fixitemmax];
  std::size_t i = 0;
  for (auto _ : state) {
    int n = std::snprintf(out, sizeof out, "%.2f", amounts[i++ & mask]);
    benchmark::DoNotOptimize(n);
    benchmark::DoNotOptimize(out);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_snprintf_fixed);

// --- A whole output field ---------------------------------------------------
// The argument is the number of 40-character fields written before each
// breakoutimage: 1 makes every field pay for a write(), 3 fills a line.

void BM_outfix(benchmark::State& state) {
  int fd = opennull();
  auto perline = static_cast<std::size_t>(state.range(0));
  {
    console::printfile out("/dev/null", fd, linelength);
    std::size_t i = 0;
    for (auto _ : state) {
      for (std::size_t k = 0; k < perline; ++k) out.outfix(amounts[i++ & mask], 2, fieldwidth);
      out.breakoutimage();
    }
  }
  ::close(fd);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_outfix)->Arg(1)->Arg(3);

void BM_snprintf_field(benchmark::State& state) {
  int fd = opennull();
  auto perline = static_cast<std::size_t>(state.range(0));
  char line[linelength];
  std::size_t i = 0;
  for (auto _ : state) {
    char* at = line;
    for (std::size_t k = 0; k < perline; ++k) {
      char item[console::fixitemmax];
      int n = std::snprintf(item, sizeof item, "%.2f", amounts[i++ & mask]);
      auto length = static_cast<std::size_t>(n);
      std::memset(at, ' ', fieldwidth - length);
      std::memcpy(at + (fieldwidth - length), item, length);
      at += fieldwidth;
    }
    if (::write(fd, line, static_cast<std::size_t>(at - line)) < 0) state.SkipWithError("write");
  }
  ::close(fd);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_snprintf_field)->Arg(1)->Arg(3);

// --- The conversion alone, reading --------------------------------------------

void BM_scanreal(benchmark::State& state) {
  std::array<std::string_view, typed.size()> items;
  for (std::size_t k = 0; k < typed.size(); ++k) items[k] = typed[k];
  std::size_t i = 0;
  for (auto _ : state) {
    auto r = console::scanreal(items[i++ & mask], 0);
    benchmark::DoNotOptimize(r);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_scanreal);

void BM_strtod(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    char* end;
    double r = std::strtod(typed[i++ & mask], &end);
    benchmark::DoNotOptimize(r);
    benchmark::DoNotOptimize(end);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_strtod);

// --- A whole read ---------------------------------------------------------------
// A data file of one typed amount per line, read from the start again each
// time it has been read through.

constexpr std::size_t filelines = 4096;

class amountfile {
 public:
  amountfile() {
    char name[] = "/tmp/quantelo-bench-XXXXXX";
    fd_ = ::mkstemp(name);
    if (fd_ < 0) throw std::runtime_error("cannot create a temporary file");
    ::unlink(name);
    std::string text;
    for (std::size_t k = 0; k < filelines; ++k) (text += typed[k & mask]) += "\r\n";
    if (::write(fd_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
      throw std::runtime_error("cannot write the temporary file");
    }
    ::lseek(fd_, 0, SEEK_SET);
  }
  ~amountfile() { ::close(fd_); }
  amountfile(const amountfile&) = delete;
  amountfile& operator=(const amountfile&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

// The argument says how each amount is reached. 1: inimage, then inreal,
// as the series readers and the data file reader do. 0: inreal alone, whose
// item search passes over the rest of the line and reads the next one, as
// the debt after the last file-name question is read.
void BM_inreal(benchmark::State& state) {
  amountfile file;
  std::optional<console::infile> in;
  in.emplace("amounts", file.fd(), linelength);
  bool inimage = state.range(0) != 0;
  std::size_t left = filelines;
  for (auto _ : state) {
    if (left == 0) {
      ::lseek(file.fd(), 0, SEEK_SET);
      in.emplace("amounts", file.fd(), linelength);
      left = filelines;
    }
    if (inimage) in->inimage();
    double r = in->inreal();
    --left;
    benchmark::DoNotOptimize(r);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_inreal)->ArgName("inimage")->Arg(1)->Arg(0);

void BM_fgets_strtod(benchmark::State& state) {
  amountfile file;
  FILE* in = ::fdopen(::dup(file.fd()), "r");
  if (in == nullptr) {
    state.SkipWithError("fdopen");
    return;
  }
  char line[linelength + 3];
  for (auto _ : state) {
    if (std::fgets(line, sizeof line, in) == nullptr) {
      std::rewind(in);
      if (std::fgets(line, sizeof line, in) == nullptr) {
        state.SkipWithError("fgets");
        break;
      }
    }
    char* end;
    double r = std::strtod(line, &end);
    benchmark::DoNotOptimize(r);
    benchmark::DoNotOptimize(end);
  }
  std::fclose(in);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_fgets_strtod);

}  // namespace

BENCHMARK_MAIN();
