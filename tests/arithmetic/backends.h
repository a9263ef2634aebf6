// The two backends of the extended arithmetic side by side, for the
// comparison program and the fuzz target: each operation is done on the
// hardware's long double and on the MPFR emulation, and the results are
// compared bit for bit and the faults fault for fault. Only where long
// double is the x87 format, with 64-bit limbs.
#pragma once

#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "console/mpfrarith.h"
#include "console/nativearith.h"
#include "testsupport/digits.h"

namespace arithcompare {

namespace native = console::nativearith;
namespace emulated = console::mpfrarith;

static_assert(GMP_NUMB_BITS == 64, "the comparison reads the significand as one 64-bit limb");

// An x87 value as its bits: sign and 15-bit exponent, 64-bit significand
// with its explicit leading bit.
struct x87bits {
  std::uint16_t signexponent = 0;
  std::uint64_t significand = 0;
  bool nan() const { return (signexponent & 0x7fff) == 0x7fff && (significand << 1) != 0; }
  bool operator==(const x87bits&) const = default;
};

inline x87bits bitsof(long double x) {
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &x, sizeof x);
  x87bits b;
  std::memcpy(&b.significand, bytes, 8);
  std::memcpy(&b.signexponent, bytes + 8, 2);
  return b;
}

inline long double fromx87bits(x87bits b) {
  unsigned char bytes[sizeof(long double)] = {};
  std::memcpy(bytes, &b.significand, 8);
  std::memcpy(bytes + 8, &b.signexponent, 2);
  long double x;
  std::memcpy(&x, bytes, sizeof x);
  return x;
}

// Any bits made into a value that the hardware takes as an operand: the
// explicit leading bit as the exponent requires, a NaN made quiet (a
// signalling NaN raises an invalid operation in hardware, which MPFR, with
// no such NaNs, cannot know).
inline long double canonical(std::uint16_t signexponent, std::uint64_t significand) {
  std::uint64_t top = std::uint64_t{1} << 63;
  if ((signexponent & 0x7fff) == 0) {
    significand &= ~top;
  } else {
    significand |= top;
    if ((signexponent & 0x7fff) == 0x7fff && significand != top) significand |= top >> 1;
  }
  return fromx87bits({signexponent, significand});
}

// The same for a double.
inline double canonical(double d) {
  if (!std::isnan(d)) return d;
  std::uint64_t bits;
  std::memcpy(&bits, &d, 8);
  bits |= std::uint64_t{1} << 51;
  std::memcpy(&d, &bits, 8);
  return d;
}

// The bits of an MPFR value read directly from its exponent and limb, so
// that the comparison does not go through MPFR's own conversions. A value
// that is not on the grid of the extended format has the significand's low
// bit set below the format, which no x87 value has: it never matches.
inline x87bits bitsof(mpfr_srcptr v) {
  std::uint16_t sign = mpfr_signbit(v) ? 0x8000u : 0u;
  if (mpfr_nan_p(v)) return {0x7fff, 0xc000000000000000};
  if (mpfr_inf_p(v)) return {static_cast<std::uint16_t>(sign | 0x7fff), std::uint64_t{1} << 63};
  if (mpfr_zero_p(v)) return {sign, 0};
  if (mpfr_get_prec(v) != 64) return {0x7fff, 1};  // unnormal: never an x87 result
  std::uint64_t m = *static_cast<const mp_limb_t*>(mpfr_custom_get_significand(v));
  long biased = mpfr_get_exp(v) - 1 + 16383;
  if (biased >= 0x7fff) return {0x7fff, 1};
  if (biased >= 1) return {static_cast<std::uint16_t>(sign | biased), m};
  int shift = static_cast<int>(1 - biased);
  if (shift >= 64 || (m & ((std::uint64_t{1} << shift) - 1)) != 0) return {0x7fff, 1};
  return {sign, m >> shift};
}

inline bool same(x87bits a, x87bits b) { return a == b || (a.nan() && b.nan()); }

inline bool same(double a, double b) {
  return std::memcmp(&a, &b, 8) == 0 || (std::isnan(a) && std::isnan(b));
}

// An operand as the program gives it: an extended value, a double or an
// integer, each converted by the backend's own conversion.
struct operand {
  enum kind { ext, dbl, integer } k = ext;
  long double x = 0;  // the value, for every kind
  double d = 0;
  std::int32_t n = 0;

  static operand fromext(long double v) { return {ext, v, 0, 0}; }
  static operand fromdouble(double v) { return {dbl, v, v, 0}; }
  static operand fromint(std::int32_t v) { return {integer, static_cast<long double>(v), 0, v}; }

  emulated::extended emulate() const {
    switch (k) {
      case dbl: return emulated::extended(d);
      case integer: return emulated::extended(n);
      case ext: break;
    }
    // Exact: x is a value of the format, which MPFR's conversion keeps
    // whole at precision 64 and the format's exponent range.
    emulated::extended e;
    mpfr_set_ld(e.value(), x, MPFR_RNDN);
    return e;
  }
  long double hardware() const {
    switch (k) {
      case dbl: {
        double v = d;
        console::fpbarrier(v);
        return v;
      }
      case integer: {
        std::int32_t v = n;
        console::fpbarrier(v);
        return v;
      }
      case ext: break;
    }
    return x;
  }
};

enum class operation { add, subtract, multiply, divide };
inline constexpr const char* operationnames[] = {"+", "-", "*", "/"};

struct outcome {
  x87bits hardware, emulated;
  unsigned hardwarefaults, emulatedfaults;
  bool agree() const { return same(hardware, emulated) && hardwarefaults == emulatedfaults; }
};

inline outcome compare(operation op, const operand& a, const operand& b) {
  outcome o;
  {
    native::clearfaults();
    long double x = a.hardware(), y = b.hardware();
    console::fpbarrier(x);
    console::fpbarrier(y);
    long double r = 0;
    switch (op) {
      case operation::add: r = x + y; break;
      case operation::subtract: r = x - y; break;
      case operation::multiply: r = x * y; break;
      case operation::divide: r = x / y; break;
    }
    console::fpbarrier(r);
    o.hardwarefaults = native::faults();
    o.hardware = bitsof(r);
  }
  {
    emulated::extended x = a.emulate(), y = b.emulate();
    emulated::clearfaults();
    emulated::extended r;
    switch (op) {
      case operation::add: r = x + y; break;
      case operation::subtract: r = x - y; break;
      case operation::multiply: r = x * y; break;
      case operation::divide: r = x / y; break;
    }
    o.emulatedfaults = emulated::faults();
    o.emulated = bitsof(r.value());
  }
  return o;
}

// The conversion of an operand into the format, with its faults.
inline outcome compareconversion(const operand& a) {
  outcome o;
  native::clearfaults();
  long double r = a.hardware();
  console::fpbarrier(r);
  o.hardwarefaults = native::faults();
  o.hardware = bitsof(r);
  emulated::clearfaults();
  emulated::extended e = a.emulate();
  o.emulatedfaults = emulated::faults();
  o.emulated = bitsof(e.value());
  return o;
}

struct doubleoutcome {
  double hardware, emulated;
  unsigned hardwarefaults, emulatedfaults;
  bool agree() const { return same(hardware, emulated) && hardwarefaults == emulatedfaults; }
};

// The rounding of an extended value to a double: the plain conversion when
// flushing is false, else as the program's rounded() does it, with
// underflow to 0.
inline doubleoutcome comparerounding(long double value, bool flushing) {
  doubleoutcome o;
  operand a = operand::fromext(value);
  emulated::extended e = a.emulate();
  native::clearfaults();
  long double x = value;
  console::fpbarrier(x);
  o.hardware = native::todouble(x);
  if (flushing) o.hardware = console::flushtozero(o.hardware);
  o.hardwarefaults = native::faults();
  emulated::clearfaults();
  o.emulated = emulated::todouble(e);
  if (flushing) o.emulated = console::flushtozero(o.emulated);
  o.emulatedfaults = emulated::faults();
  return o;
}

inline std::string describe(long double x) {
  x87bits b = bitsof(x);
  char text[96];
  std::snprintf(text, sizeof text, "%La [%04x %016llx]", x, b.signexponent,
                static_cast<unsigned long long>(b.significand));
  return text;
}

inline std::string describe(x87bits b) { return describe(fromx87bits(b)); }

inline std::string describe(const operand& a) {
  char text[64];
  switch (a.k) {
    case operand::dbl: return "double " + testsupport::shown(a.d);
    case operand::integer: std::snprintf(text, sizeof text, "int %d", a.n); return text;
    case operand::ext: break;
  }
  return describe(a.x);
}

inline std::string describe(const outcome& o) {
  return "hardware " + describe(o.hardware) + " faults " + std::to_string(o.hardwarefaults) +
         ", mpfr " + describe(o.emulated) + " faults " + std::to_string(o.emulatedfaults);
}

inline std::string describe(const doubleoutcome& o) {
  return "hardware " + testsupport::shown(o.hardware) + " faults " +
         std::to_string(o.hardwarefaults) + ", mpfr " + testsupport::shown(o.emulated) +
         " faults " + std::to_string(o.emulatedfaults);
}

}  // namespace arithcompare
