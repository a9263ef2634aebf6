// outfix and outint against the exact model's fixed-point editing
// (testsupport/exactmodel.h: the double taken exactly as a rational, the
// rounding rules carried out on that value), with the item laid out in its
// field the way an output line takes it. Any difference aborts.
//
// The bytes give the real (as raw bits or as a decimal fraction), the
// decimals n, the width w, how much of the line is used before the field,
// and an integer with its own width and position for outint.
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "console/editoverflow.h"
#include "console/numedit.h"
#include "console/printfile.h"
#include "console/runerror.h"
#include "console/standardfiles.h"
#include "fuzz/harness.h"
#include "testsupport/digits.h"
#include "testsupport/exactmodel.h"

namespace {

// The item that fixed-point editing gives for a finite r and n >= 0: the
// exact model's editing (testsupport/exactmodel.h), on GMP's rationals.
std::string referencefix(double r, int n) { return exactmodel::editfix(r, n); }

constexpr std::size_t linelength = console::standardlinelength;

// What a print file of 132 characters writes for: `used` x's, then the item
// in a field of width w, then breakoutimage. No value: error 94 expected.
std::optional<std::string> referencelayout(std::size_t used, std::size_t itemlength,
                                           const std::string& item, std::int32_t w, bool& stars) {
  std::size_t width = w != 0 ? static_cast<std::size_t>(std::abs(w)) : itemlength;
  if (width > linelength) return std::nullopt;
  std::string out;
  std::string line(used, 'x');
  if (used + width > linelength) {
    out = line + "\r\n";
    line.clear();
  }
  stars = itemlength > width;
  if (stars) {
    line += std::string(width, '*');
  } else if (w >= 0) {
    line += std::string(width - itemlength, ' ') + item;
  } else {
    line += item + std::string(width - itemlength, ' ');
  }
  return out + line;
}

void checkfield(std::size_t used, std::size_t itemlength, const std::string& item, std::int32_t w,
                const std::string& what, auto&& edit) {
  bool stars = false;
  std::optional<std::string> expected = referencelayout(used, itemlength, item, w, stars);
  int fd = fuzzsupport::memoryfile({});
  console::printfile file("fuzzfile", fd, static_cast<int>(linelength));
  std::uint32_t before = console::editoverflow::value();
  file.outtext(std::string(used, 'x'));
  std::optional<int> error;
  try {
    edit(file);
    file.breakoutimage();
  } catch (const console::runerror& e) {
    error = e.number();
  }
  std::string written = fuzzsupport::contents(fd);
  ::close(fd);
  if (!expected) {
    FUZZ_CHECK(error == 94, what + ": error 94 expected, got " + std::to_string(error.value_or(0)));
    return;
  }
  FUZZ_CHECK(!error, what + ": error " + std::to_string(error.value_or(0)));
  FUZZ_CHECK(written == *expected,
             what + ": wrote \"" + written + "\" expected \"" + *expected + "\"");
  FUZZ_CHECK(console::editoverflow::value() - before == (stars ? 1u : 0u),
             what + ": overflow count");
}

}  // namespace

// The reference must give the known cases of fixed-point editing
// before it may judge the program.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  struct example {
    double r;
    int n;
    const char* item;
  };
  static const example examples[] = {
      {1234.5649, 2, "1234.57"},
      {0.1246, 2, "0.13"},
      {2.675, 2, "2.68"},
      {1.005, 2, "1.01"},
      {0.125, 2, "0.13"},
      {0.1244, 2, "0.12"},
      {99.995, 2, "100.00"},
      {12.5, 0, "13"},
      {0.5, 0, "1"},
      {-0.001, 2, "-0.00"},
      {-0.0, 2, "0.00"},
      {0.5, 2, "0.50"},
      {1e-30, 2, "0.00"},
      {1e22, 0, "10000000000000000000000"},
      {123456789012345678.0, 2, "123456789012345680.00"},
  };
  for (const example& e : examples) {
    std::string got = referencefix(e.r, e.n);
    FUZZ_CHECK(got == e.item, "reference gives " + got + " for " + e.item);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  auto mode = in.ConsumeIntegral<std::uint8_t>();
  auto nbyte = in.ConsumeIntegral<std::uint8_t>();
  auto w = static_cast<std::int32_t>(in.ConsumeIntegralInRange<int>(-140, 140));
  auto used = in.ConsumeIntegralInRange<std::size_t>(0, linelength);
  double r;
  if (mode % 2 == 0) {
    r = std::bit_cast<double>(in.ConsumeIntegral<std::uint64_t>());
  } else {
    // A decimal fraction, which reaches the halves and near-halves that
    // the rounding rules are about.
    auto whole = in.ConsumeIntegral<std::int64_t>() % 100000000000000000LL;
    r = static_cast<double>(whole) / std::pow(10.0, (mode / 2) % 20);
  }
  int n = nbyte < 160 ? nbyte % 20 : nbyte < 250 ? (nbyte - 160) * 2 : -1 - (nbyte - 250);
  auto i = in.ConsumeIntegral<std::int32_t>();
  auto wi = static_cast<std::int32_t>(in.ConsumeIntegralInRange<int>(-140, 140));
  auto usedi = in.ConsumeIntegralInRange<std::size_t>(0, linelength);

  std::string what = "outfix(" + testsupport::shown(r) + ", " + std::to_string(n) + ", " +
                     std::to_string(w) + ") after " + std::to_string(used);
  if (n < 0) {
    int fd = fuzzsupport::memoryfile({});
    console::printfile file("fuzzfile", fd, static_cast<int>(linelength));
    std::optional<int> error;
    try {
      file.outfix(r, n, w);
    } catch (const console::runerror& e) {
      error = e.number();
    }
    ::close(fd);
    FUZZ_CHECK(error == 96, what + ": error 96 expected");
  } else {
    std::string item;
    std::size_t itemlength;
    char edited[console::fixitemmax];
    std::size_t got = console::editfix(r, n, edited);
    if (std::isfinite(r) && n <= 160) {
      item = referencefix(r, n);
      itemlength = item.size();
      FUZZ_CHECK(got == itemlength && std::string(edited, got) == item,
                 what + ": edited \"" + std::string(edited, std::min(got, console::fixitemmax)) +
                     "\" expected \"" + item + "\"");
    } else {
      // Longer than any line (or not a number at all): never shown.
      FUZZ_CHECK(got > console::fixitemmax, what + ": an item that cannot fit was edited");
      itemlength = got;
    }
    checkfield(used, itemlength, item, w, what, [&](console::printfile& f) { f.outfix(r, n, w); });
  }

  std::string digits = std::to_string(static_cast<long long>(i));
  checkfield(usedi, digits.size(), digits, wi,
             "outint(" + digits + ", " + std::to_string(wi) + ") after " + std::to_string(usedi),
             [&](console::printfile& f) { f.outint(i, wi); });
  return 0;
}
