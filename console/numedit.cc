#include "console/numedit.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "console/arithbase.h"
#include "console/decimal.h"

namespace console {

namespace {

constexpr int maxdecimals = 160;  // beyond this no item fits on a line

// The digits of a fixed-point item without sign: integer digits and
// decimals, the decimal mark left out.
struct digitsplit {
  char integer[320];
  std::size_t integerlength;
  char decimals[maxdecimals];
};

// The double nearest to m * 10^k, k >= 0. Up to 10^22 the power is exact
// and one multiplication rounds correctly; beyond, the exact decimal digits
// of m are read back with the exponent moved.
double scaledbypoweroften(double m, int k) {
  if (k <= maxexactpower) return m * poweroften(k);
  char exact[800];  // every double has at most 767 significant digits
  scientific sci = writescientific(m, 770, exact, exact + sizeof exact);
  // "d.ddd...e+x" read as "dddd...e(x-770)": the first digit moves over the
  // decimal mark.
  exact[1] = exact[0];
  *std::to_chars(sci.mark + 1, exact + sizeof exact - 1, sci.exponent + k - 770).ptr = '\0';
  return readdecimal(exact + 1);
}

// Two-step rounding; used when the result has at most 16 significant places.
void roundtwostep(double m, int n, digitsplit& d) {
  double scaled = nearestwhole(scaledbypoweroften(m, n + 1));
  auto tenfold = static_cast<std::uint64_t>(scaled);
  std::uint64_t k = tenfold / 10 + (tenfold % 10 >= 5 ? 1 : 0);
  char kd[24];
  auto kl = static_cast<std::size_t>(std::to_chars(kd, kd + sizeof kd, k).ptr - kd);
  auto un = static_cast<std::size_t>(n);
  if (kl <= un) {
    d.integer[0] = '0';
    d.integerlength = 1;
    std::memset(d.decimals, '0', un - kl);
    std::memcpy(d.decimals + (un - kl), kd, kl);
  } else {
    d.integerlength = kl - un;
    std::memcpy(d.integer, kd, d.integerlength);
    std::memcpy(d.decimals, kd + d.integerlength, un);
  }
}

// One rounding to 17 significant digits; the places after them are zeros.
void roundseventeen(double m, int n, digitsplit& d) {
  char text[32];
  int e = writescientific(m, 16, text, text + sizeof text).exponent;
  char sig[17];
  sig[0] = text[0];
  std::memcpy(sig + 1, text + 2, 16);  // after "d."
  auto digitat = [&](int place) {      // the digit of 10^place
    int i = e - place;
    return i >= 0 && i < 17 ? sig[i] : '0';
  };
  d.integerlength = 0;
  for (int place = e < 0 ? 0 : e; place >= 0; --place)
    d.integer[d.integerlength++] = digitat(place);
  for (int j = 1; j <= n; ++j) d.decimals[j - 1] = digitat(-j);
}

// Whether |r| with n decimals shows 17 or more significant places, that is
// whether m * 10^n >= 10^16. Up to 16 decimals the power of ten is an exact
// double; beyond, the decimal exponent of m is taken from 40 significant
// digits, which no double comes close enough to a power of ten to upset.
bool needsseventeen(double m, int n) {
  if (n <= 16) return m >= poweroften(16 - n);
  if (m == 0) return false;
  char text[64];
  return writescientific(m, 39, text, text + sizeof text).exponent + n >= 16;
}

}  // namespace

std::size_t editfix(double r, int n, char* out) {
  if (n > maxdecimals || !std::isfinite(r)) return fixitemmax + 1;
  double m = std::fabs(r);
  digitsplit d;
  if (needsseventeen(m, n)) {
    roundseventeen(m, n, d);
  } else {
    roundtwostep(m, n, d);
  }
  std::size_t length = 0;
  if (r < 0) out[length++] = '-';
  std::memcpy(out + length, d.integer, d.integerlength);
  length += d.integerlength;
  if (n > 0) {
    out[length++] = '.';
    std::memcpy(out + length, d.decimals, static_cast<std::size_t>(n));
    length += static_cast<std::size_t>(n);
  }
  return length;
}

}  // namespace console
