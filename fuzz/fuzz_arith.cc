// The two backends of the extended arithmetic against each other on raw
// operands: the hardware's long double and the MPFR emulation must give the
// same bits and the same faults for +, -, *, /, for the conversions from
// double and integer, and for the rounding to double of the operands and of
// every result. Any difference aborts.
//
// Input: one byte of kinds, then the two operands' raw bits, missing bytes
// being 0. In the kinds byte, bits 0-1 and 2-3 give the kind of the first
// and the second operand (0 or 3 an extended value of 10 bytes, significand
// first, then sign and exponent; 1 a double of 8 bytes; 2 an integer of 4
// bytes); bit 4 makes the second operand's exponent, when both are
// extended, the first one's plus the signed byte in its place, so that sums
// and differences meet in their last bits.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/harness.h"
#include "tests/arithmetic/backends.h"

namespace {

using namespace arithcompare;

class reader {
 public:
  reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  template <class T>
  T take() {
    T value{};
    unsigned char bytes[sizeof(T)] = {};
    std::size_t n = std::min(sizeof(T), size_);
    std::memcpy(bytes, data_, n);
    data_ += n;
    size_ -= n;
    std::memcpy(&value, bytes, sizeof(T));
    return value;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
};

operand take(reader& in, unsigned kind, const operand* relativeto) {
  switch (kind) {
    case 1: return operand::fromdouble(canonical(in.take<double>()));
    case 2: return operand::fromint(in.take<std::int32_t>());
    default: break;
  }
  auto significand = in.take<std::uint64_t>();
  auto signexponent = in.take<std::uint16_t>();
  if (relativeto != nullptr) {
    int base = bitsof(relativeto->x).signexponent & 0x7fff;
    int exponent = std::clamp(base + static_cast<std::int8_t>(signexponent & 0xff), 0, 0x7ffe);
    signexponent = static_cast<std::uint16_t>((signexponent & 0x8000) | exponent);
  }
  return operand::fromext(canonical(signexponent, significand));
}

// what() tells where x comes from, on a failure only.
template <class What>
void checkrounding(long double x, What what) {
  for (bool flushing : {false, true}) {
    doubleoutcome o = comparerounding(x, flushing);
    FUZZ_CHECK(o.agree(), std::string(flushing ? "rounded(" : "to double(") + describe(x) + ") " +
                              what() + ": " + describe(o));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  reader in(data, size);
  auto kinds = in.take<std::uint8_t>();
  operand a = take(in, kinds & 3, nullptr);
  bool relative = (kinds & 16) && a.k == operand::ext && ((kinds >> 2) & 3) % 3 == 0;
  operand b = take(in, (kinds >> 2) & 3, relative ? &a : nullptr);

  for (const operand* x : {&a, &b}) {
    if (x->k != operand::ext) {
      outcome o = compareconversion(*x);
      FUZZ_CHECK(o.agree(), "conversion of " + describe(*x) + ": " + describe(o));
    }
    checkrounding(x->x, [] { return "of an operand"; });
  }
  for (operation op :
       {operation::add, operation::subtract, operation::multiply, operation::divide}) {
    auto what = [&] {
      return describe(a) + " " + operationnames[static_cast<int>(op)] + " " + describe(b);
    };
    outcome o = compare(op, a, b);
    FUZZ_CHECK(o.agree(), what() + ": " + describe(o));
    checkrounding(fromx87bits(o.hardware), [&] { return "of " + what(); });
  }
  return 0;
}
