// outfix and outint against a slow reference written here with exact
// decimal arithmetic on big integers: a double is expanded exactly as
// mantissa * 2^exponent, the rounding rules of fixed-point editing are
// carried out on that exact value, and the item is laid out in its field
// the way an output line takes it. Any difference aborts.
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
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "console/editoverflow.h"
#include "console/numedit.h"
#include "console/printfile.h"
#include "console/runerror.h"
#include "console/standardfiles.h"
#include "fuzz/harness.h"

namespace {

// Unsigned big integer, 32-bit limbs, least significant first.
class bignum {
 public:
  bignum() = default;
  explicit bignum(unsigned __int128 v) {
    while (v != 0) {
      limbs_.push_back(static_cast<std::uint32_t>(v));
      v >>= 32;
    }
  }
  static bignum power(std::uint32_t base, int exponent) {
    bignum b(1);
    for (int i = 0; i < exponent; ++i) b.multiply(base);
    return b;
  }
  bool zero() const { return limbs_.empty(); }
  void multiply(std::uint32_t k) {
    std::uint64_t carry = 0;
    for (auto& l : limbs_) {
      std::uint64_t t = std::uint64_t{l} * k + carry;
      l = static_cast<std::uint32_t>(t);
      carry = t >> 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
    trim();
  }
  void multiply(const bignum& o) {
    std::vector<std::uint32_t> r(limbs_.size() + o.limbs_.size(), 0);
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      std::uint64_t carry = 0;
      for (std::size_t j = 0; j < o.limbs_.size(); ++j) {
        std::uint64_t t = std::uint64_t{limbs_[i]} * o.limbs_[j] + r[i + j] + carry;
        r[i + j] = static_cast<std::uint32_t>(t);
        carry = t >> 32;
      }
      r[i + o.limbs_.size()] += static_cast<std::uint32_t>(carry);
    }
    limbs_ = std::move(r);
    trim();
  }
  void shiftleft(int bits) {
    for (int i = 0; i < bits; ++i) multiply(2);
  }
  // Divides by k and returns the remainder.
  std::uint32_t divide(std::uint32_t k) {
    std::uint64_t rest = 0;
    for (std::size_t i = limbs_.size(); i-- > 0;) {
      std::uint64_t t = (rest << 32) | limbs_[i];
      limbs_[i] = static_cast<std::uint32_t>(t / k);
      rest = t % k;
    }
    trim();
    return static_cast<std::uint32_t>(rest);
  }
  int bitlength() const {
    if (limbs_.empty()) return 0;
    return static_cast<int>(32 * (limbs_.size() - 1) + std::bit_width(limbs_.back()));
  }
  bool bit(int i) const {
    auto limb = static_cast<std::size_t>(i / 32);
    return limb < limbs_.size() && ((limbs_[limb] >> (i % 32)) & 1) != 0;
  }
  friend int compare(const bignum& a, const bignum& b) {
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    for (std::size_t i = a.limbs_.size(); i-- > 0;) {
      if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    }
    return 0;
  }
  std::string decimal() const {
    if (zero()) return "0";
    bignum b = *this;
    std::string out;
    while (!b.zero()) {
      std::uint32_t chunk = b.divide(1000000000);
      for (int i = 0; i < 9; ++i) {
        out += static_cast<char>('0' + chunk % 10);
        chunk /= 10;
      }
    }
    while (out.size() > 1 && out.back() == '0') out.pop_back();
    std::reverse(out.begin(), out.end());
    return out;
  }

 private:
  void trim() {
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
  }
  std::vector<std::uint32_t> limbs_;
};

// A positive finite double as mantissa * 2^exponent, from its bits.
struct exact {
  std::uint64_t mantissa;
  int exponent;
};

exact decompose(double m) {
  auto bits = std::bit_cast<std::uint64_t>(m);
  auto field = static_cast<int>((bits >> 52) & 0x7ff);
  std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  if (field == 0) return {fraction, -1074};
  return {fraction | (std::uint64_t{1} << 52), field - 1075};
}

// mantissa * 2^exponent >= 10^k, exactly.
bool atleastpoweroften(exact x, int k) {
  bignum left(x.mantissa);
  bignum right(1);
  if (x.exponent >= 0)
    left.shiftleft(x.exponent);
  else
    right.shiftleft(-x.exponent);
  if (k >= 0)
    right.multiply(bignum::power(10, k));
  else
    left.multiply(bignum::power(10, -k));
  return compare(left, right) >= 0;
}

// value = q * 2^e rounded to a double (53 bits, ties to even, gradual
// underflow); the result again as q * 2^e.
exact roundtodouble(const bignum& value, int e) {
  int length = value.bitlength();
  int drop = std::max(length - 53, -1074 - e);
  if (drop <= 0) {
    // Fits as it is: read the bits out.
    std::uint64_t q = 0;
    for (int i = length - 1; i >= 0; --i) q = (q << 1) | (value.bit(i) ? 1 : 0);
    return {q, e};
  }
  std::uint64_t q = 0;
  for (int i = length - 1; i >= drop; --i) q = (q << 1) | (value.bit(i) ? 1 : 0);
  bool half = value.bit(drop - 1);
  bool sticky = false;
  for (int i = drop - 2; i >= 0 && !sticky; --i) sticky = value.bit(i);
  if (half && (sticky || (q & 1) != 0)) ++q;
  return {q, e + drop};
}

// The exact decimal digits of x and how many of them are decimals.
std::pair<std::string, int> decimalform(exact x) {
  bignum b(x.mantissa);
  if (x.exponent >= 0) {
    b.shiftleft(x.exponent);
    return {b.decimal(), 0};
  }
  b.multiply(bignum::power(5, -x.exponent));
  return {b.decimal(), -x.exponent};
}

// Digits of a whole number with n of them as decimals: "int.dec".
std::string placepoint(std::string digits, int n) {
  if (static_cast<int>(digits.size()) < n + 1) {
    digits.insert(0, static_cast<std::size_t>(n + 1) - digits.size(), '0');
  }
  if (n == 0) return digits;
  digits.insert(digits.size() - static_cast<std::size_t>(n), 1, '.');
  return digits;
}

// Adds 1 to a decimal digit string.
void increment(std::string& digits) {
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return;
    }
    digits[i] = '0';
  }
  digits.insert(0, 1, '1');
}

// The item that fixed-point editing gives for a finite r and n >= 0.
std::string referencefix(double r, int n) {
  std::string sign = r < 0 ? "-" : "";
  double m = std::fabs(r);
  if (m == 0) return sign + placepoint("0", n);
  exact x = decompose(m);
  if (!atleastpoweroften(x, 16 - n)) {
    // Two steps: m * 10^(n+1) formed as a double, that is the exact
    // product rounded once to the nearest double (up to 10^22 the power is
    // itself a double and this is one double multiplication); the nearest
    // integer, ties to even; then the last digit decides up or down.
    bignum product(x.mantissa);
    product.multiply(bignum::power(10, n + 1));
    exact t = roundtodouble(product, x.exponent);
    // t.mantissa * 2^t.exponent to the nearest integer, ties to even.
    unsigned __int128 whole;
    if (t.exponent >= 0) {
      whole = static_cast<unsigned __int128>(t.mantissa) << t.exponent;
    } else if (-t.exponent > 64) {
      whole = 0;
    } else {
      int s = -t.exponent;
      unsigned __int128 q = t.mantissa;
      unsigned __int128 floor = q >> s;
      unsigned __int128 rest = q - (floor << s);
      unsigned __int128 half = static_cast<unsigned __int128>(1) << (s - 1);
      whole = floor + ((rest > half || (rest == half && (floor & 1) != 0)) ? 1 : 0);
    }
    unsigned __int128 k = whole / 10 + (whole % 10 >= 5 ? 1 : 0);
    FUZZ_CHECK(k < (static_cast<unsigned __int128>(1) << 64),
               "reference: two-step result too large");
    return sign + placepoint(std::to_string(static_cast<std::uint64_t>(k)), n);
  }
  // Seventeen significant digits, rounded once (ties to even), zeros after.
  auto [digits, decimals] = decimalform(x);
  if (digits.size() > 17) {
    std::string keep = digits.substr(0, 17);
    std::string rest = digits.substr(17);
    bool up;
    if (rest[0] != '5') {
      up = rest[0] > '5';
    } else {
      up = rest.find_first_not_of('0', 1) != std::string::npos || (keep[16] - '0') % 2 == 1;
    }
    std::size_t dropped = rest.size();
    if (up) increment(keep);
    digits = keep + std::string(dropped, '0');
  }
  if (decimals <= n) {
    digits += std::string(static_cast<std::size_t>(n - decimals), '0');
  } else {
    std::string cut = digits.substr(digits.size() - static_cast<std::size_t>(decimals - n));
    FUZZ_CHECK(cut.find_first_not_of('0') == std::string::npos,
               "reference: a place beyond the n decimals is not zero");
    digits.resize(digits.size() - static_cast<std::size_t>(decimals - n));
  }
  std::size_t first = digits.find_first_not_of('0');
  digits = first == std::string::npos ? "0" : digits.substr(first);
  return sign + placepoint(digits, n);
}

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

std::string shown(double r) {
  char text[64];
  std::snprintf(text, sizeof text, "%.17g (%a)", r, r);
  return text;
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

  std::string what = "outfix(" + shown(r) + ", " + std::to_string(n) + ", " + std::to_string(w) +
                     ") after " + std::to_string(used);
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
