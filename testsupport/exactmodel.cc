#include "testsupport/exactmodel.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace exactmodel {

namespace {

// GMP's numbers get their memory from free lists of blocks of a power of
// two bytes, kept from number to number: the model makes and drops many
// small numbers, and the allocator of a sanitizer build is slow. GMP tells
// the size of a block when it frees one, so blocks need no header. The
// pool is set up before any other static object, so that no GMP number
// holds memory from another allocator.
class blockpool {
 public:
  blockpool() { mp_set_memory_functions(allocate, reallocate, release); }

 private:
  static constexpr std::size_t classes = 16;  // 16 bytes to 512 KiB

  static std::size_t classof(std::size_t size) {
    std::size_t c = 0;
    while ((std::size_t{16} << c) < size) ++c;
    return c;
  }
  // Never destroyed, so that the blocks stay reachable to the end.
  static std::vector<void*>& freelist(std::size_t c) {
    static auto* lists = new std::vector<void*>[classes];
    return lists[c];
  }
  static void* allocate(std::size_t size) {
    std::size_t c = classof(size);
    if (c >= classes) return std::malloc(size);
    std::vector<void*>& list = freelist(c);
    if (list.empty()) return std::malloc(std::size_t{16} << c);
    void* block = list.back();
    list.pop_back();
    return block;
  }
  static void release(void* block, std::size_t size) {
    std::size_t c = classof(size);
    if (c >= classes) {
      std::free(block);
    } else {
      freelist(c).push_back(block);
    }
  }
  static void* reallocate(void* block, std::size_t oldsize, std::size_t newsize) {
    if (classof(oldsize) == classof(newsize) && classof(newsize) < classes) return block;
    void* fresh = allocate(newsize);
    std::memcpy(fresh, block, oldsize < newsize ? oldsize : newsize);
    release(block, oldsize);
    return fresh;
  }
};

__attribute__((init_priority(101))) const blockpool pool;

// x > 0 rounded to bits significant bits, nearest with ties to even; the
// leading bit may not lie below 2^minexponent (below it the value is
// subnormal and has fewer bits). Gives the significand m and the exponent
// k with result m * 2^k.
void roundbinary(const rational& x, int bits, long minexponent, mpz_class& m, long& k) {
  // Scratch numbers kept from call to call: the model is slow mostly in
  // allocating them.
  thread_local mpz_class n, d, r;
  const mpz_class& num = x.get_num();
  const mpz_class& den = x.get_den();
  // e = floor(log2 x): the size difference, or one less.
  long e = static_cast<long>(mpz_sizeinbase(num.get_mpz_t(), 2)) -
           static_cast<long>(mpz_sizeinbase(den.get_mpz_t(), 2));
  if (e >= 0) {
    mpz_mul_2exp(r.get_mpz_t(), den.get_mpz_t(), static_cast<mp_bitcnt_t>(e));
    if (num < r) --e;
  } else {
    mpz_mul_2exp(r.get_mpz_t(), num.get_mpz_t(), static_cast<mp_bitcnt_t>(-e));
    if (r < den) --e;
  }
  long lead = std::max(e, minexponent);
  long shift = bits - 1 - lead;  // m = x * 2^shift before rounding
  if (shift >= 0) {
    mpz_mul_2exp(n.get_mpz_t(), num.get_mpz_t(), static_cast<mp_bitcnt_t>(shift));
    d = den;
  } else {
    n = num;
    mpz_mul_2exp(d.get_mpz_t(), den.get_mpz_t(), static_cast<mp_bitcnt_t>(-shift));
  }
  mpz_fdiv_qr(m.get_mpz_t(), r.get_mpz_t(), n.get_mpz_t(), d.get_mpz_t());
  mpz_mul_2exp(r.get_mpz_t(), r.get_mpz_t(), 1);
  int c = mpz_cmp(r.get_mpz_t(), d.get_mpz_t());
  if (c > 0 || (c == 0 && mpz_odd_p(m.get_mpz_t()))) mpz_add_ui(m.get_mpz_t(), m.get_mpz_t(), 1);
  k = -shift;
}

rational frombinary(const mpz_class& m, long k) {
  rational v(m);
  if (k >= 0) {
    mpq_mul_2exp(v.get_mpq_t(), v.get_mpq_t(), static_cast<mp_bitcnt_t>(k));
  } else {
    mpq_div_2exp(v.get_mpq_t(), v.get_mpq_t(), static_cast<mp_bitcnt_t>(-k));
  }
  return v;
}

// m * 2^k >= 2^limit?
bool atleastpower(const mpz_class& m, long k, long limit) {
  return static_cast<long>(mpz_sizeinbase(m.get_mpz_t(), 2)) + k - 1 >= limit;
}

// The error numbers of the arithmetic faults.
constexpr int overflow = 3;
constexpr int divisionbyzero = 2;
constexpr int invalid = 1;

// Ends a computation at its first fault. After an infinity or a NaN no
// further fault of higher precedence can arise in these formulas.
struct fault {
  int error;
};

// An operation's exact result in the extended format.
rational X(const rational& exactresult) {
  rational v;
  if (!toextended(exactresult, v)) throw fault{overflow};
  return v;
}

// A value stored as a double: the extended value rounded once more; a
// result below the smallest normal double is 0.
rational D(const rational& extendedvalue) {
  double d = nearestdouble(extendedvalue);
  if (std::isinf(d)) throw fault{overflow};
  if (std::fabs(d) < DBL_MIN) return rational(0);
  return exact(d);
}

rational quotient(const rational& a, const rational& b) {
  if (sgn(b) == 0) throw fault{sgn(a) == 0 ? invalid : divisionbyzero};
  return X(a / b);
}

const rational& hundredth() {
  static const rational c = exact(nearestdouble(rational(1, 100)));
  return c;
}

template <class F>
outcome computed(F f) {
  try {
    return {nearestdouble(f()), 0};
  } catch (const fault& e) {
    return {0, e.error};
  }
}

rational integer(std::int32_t i) { return rational(static_cast<long>(i)); }

// a = days x rate, rounded; s = 1 + a / year (the factor of the
// accumulated value).
rational factor(const rational& rate, std::int32_t days, const rational& year) {
  rational a = D(X(integer(days) * rate));
  rational q = quotient(a, year);
  return X(1 + q);
}

rational accumulated(const rational& p, const rational& rate, std::int32_t days,
                     const rational& year) {
  return D(X(p * factor(rate, days, year)));
}

rational sumofaccumulated(const rational& rate, const std::vector<std::int32_t>& days,
                          const std::vector<double>& amounts) {
  rational sum = 0;
  std::size_t n = std::min(days.size(), amounts.size());
  for (std::size_t i = 0; i < n; ++i) {
    rational a = D(X(rate * integer(days[i])));
    rational q = quotient(a, 360);
    rational s = X(1 + q);
    rational t = X(exact(amounts[i]) * s);
    sum = D(X(sum + t));
  }
  return sum;
}

}  // namespace

rational exact(double x) {
  rational v;
  mpq_set_d(v.get_mpq_t(), x);
  return v;
}

rational tenpower(int k) {
  mpz_class p;
  mpz_ui_pow_ui(p.get_mpz_t(), 10, static_cast<unsigned long>(k < 0 ? -k : k));
  return k < 0 ? rational(mpz_class(1), p) : rational(p);
}

bool toextended(const rational& x, rational& out) {
  if (sgn(x) == 0) {
    out = 0;
    return true;
  }
  thread_local mpz_class m;
  long k = 0;
  thread_local rational magnitude;
  mpq_abs(magnitude.get_mpq_t(), x.get_mpq_t());
  roundbinary(magnitude, 64, -16382, m, k);
  if (atleastpower(m, k, 16384)) return false;
  out = frombinary(m, k);
  if (sgn(x) < 0) out = -out;
  return true;
}

double nearestdouble(const rational& x) {
  if (sgn(x) == 0) return 0.0;
  thread_local mpz_class m;
  long k = 0;
  thread_local rational magnitude;
  mpq_abs(magnitude.get_mpq_t(), x.get_mpq_t());
  roundbinary(magnitude, 53, -1022, m, k);
  double d =
      atleastpower(m, k, 1024) ? INFINITY : std::ldexp(m.get_d(), static_cast<int>(k));  // exact
  return sgn(x) < 0 ? -d : d;
}

mpz_class nearestinteger(const rational& x) {
  mpz_class q, r;
  mpz_fdiv_qr(q.get_mpz_t(), r.get_mpz_t(), x.get_num_mpz_t(), x.get_den_mpz_t());
  r *= 2;
  int c = cmp(r, x.get_den());
  if (c > 0 || (c == 0 && mpz_odd_p(q.get_mpz_t()))) ++q;
  return q;
}

outcome rate_of_interest(double percent) {
  return computed([&] { return D(X(exact(percent) * hundredth())); });
}

outcome interest_amount(double principal, double rate, std::int32_t days, std::int32_t daysinyear) {
  return computed([&] {
    rational a = D(X(exact(rate) * exact(principal)));
    rational b = D(X(a * integer(days)));
    return D(quotient(b, integer(daysinyear)));
  });
}

outcome accumulated_value(double principal, double rate, std::int32_t days,
                          std::int32_t daysinyear) {
  return computed(
      [&] { return accumulated(exact(principal), exact(rate), days, integer(daysinyear)); });
}

outcome present_value(double futurevalue, double rate, std::int32_t days) {
  return computed([&] {
    rational s = factor(exact(rate), days, 360);
    return D(quotient(exact(futurevalue), s));
  });
}

outcome sum_of_accumulated(double rate, const std::vector<std::int32_t>& days,
                           const std::vector<double>& amounts) {
  return computed([&] { return sumofaccumulated(exact(rate), days, amounts); });
}

outcome merchants_rule(double debt, double rate, std::int32_t duedays,
                       const std::vector<std::int32_t>& days, const std::vector<double>& amounts) {
  return computed([&] {
    rational sum = sumofaccumulated(exact(rate), days, amounts);
    rational due = accumulated(exact(debt), exact(rate), duedays, 360);
    return D(X(due - sum));
  });
}

usarule::usarule(double debt, double rate) : rate_(exact(rate)), rest_(exact(debt)) {}

double usarule::accruedafter(std::int32_t days) const {
  try {
    rational a = D(X(rate_ * rest_));
    rational b = D(X(a * integer(days)));
    rational interest = D(quotient(b, 360));
    return nearestdouble(D(X(accrued_ + interest)));
  } catch (const fault&) {
    return NAN;
  }
}

double usarule::payments() const { return nearestdouble(payment_); }
double usarule::heldafter(double amount) const {
  try {
    return nearestdouble(D(X(exact(amount) + payment_)));
  } catch (const fault&) {
    return NAN;
  }
}

std::optional<double> usarule::tie(std::int32_t days) const {
  double accrued = accruedafter(days);
  if (!std::isfinite(accrued)) return std::nullopt;
  // The exact difference rounded once; the sum with the payments held is
  // rounded again, so a neighbour may be the one that ties.
  double want = nearestdouble(exact(accrued) - payment_);
  for (double c : {want, std::nextafter(want, -INFINITY), std::nextafter(want, INFINITY)}) {
    if (std::isfinite(c) && heldafter(c) == accrued) return c;
  }
  return std::nullopt;
}

double usarule::balance() const { return nearestdouble(rest_); }

void usarule::pay(double amount, std::int32_t days) {
  if (error_ != 0) return;
  try {
    rational a = D(X(rate_ * rest_));
    rational b = D(X(a * integer(days)));
    rational interest = D(quotient(b, 360));
    accrued_ = D(X(accrued_ + interest));
    payment_ = D(X(exact(amount) + payment_));
    if (accrued_ <= payment_) {
      rational c = D(X(accrued_ + rest_));
      rest_ = D(X(c - payment_));
      accrued_ = 0;
      payment_ = 0;
    }
  } catch (const fault& e) {
    error_ = e.error;
  }
}

outcome usarule::due() const {
  if (error_ != 0) return {0, error_};
  return computed([&] {
    rational due = D(X(accrued_ + rest_));
    return D(X(due - payment_));
  });
}

outcome usa_rule(double debt, double rate, const std::vector<std::int32_t>& days,
                 const std::vector<double>& amounts) {
  usarule rule(debt, rate);
  std::size_t n = std::min(days.size(), amounts.size());
  for (std::size_t i = 0; i < n; ++i) rule.pay(amounts[i], days[i]);
  return rule.due();
}

double readdecimal(const rational& value) {
  double d = nearestdouble(value);
  return std::fabs(d) < DBL_MIN ? 0.0 : d;
}

namespace {

// e such that 10^e <= m < 10^(e+1), for m > 0: from a first guess off by one
// at most.
int decimalexponent(const rational& m) {
  auto e = static_cast<int>(std::floor(std::log10(m.get_d())));
  while (m >= tenpower(e + 1)) ++e;
  while (m < tenpower(e)) --e;
  return e;
}

}  // namespace

rational seventeendigits(const rational& value) {
  if (value == 0) return value;
  rational m = abs(value);
  int e = decimalexponent(m);
  // m in units of its 17th significant digit: the whole units, and one
  // more when the rest is a half or more (the 18th digit 5 or more).
  rational units = m / tenpower(e - 16);
  mpz_class whole = units.get_num() / units.get_den();
  if (units - whole >= rational(1, 2)) ++whole;
  rational kept = whole * tenpower(e - 16);
  return value < 0 ? rational(-kept) : kept;
}

rational decimalvalue(const std::string& text) {
  std::size_t i = 0;
  bool negative = !text.empty() && text[i] == '-';
  if (!text.empty() && (text[i] == '-' || text[i] == '+')) ++i;
  std::string digits;
  int exponent = 0;
  for (; i < text.size() && text[i] != '&'; ++i) {
    if (text[i] == '.') continue;
    digits += text[i];
  }
  std::size_t point = text.find('.');
  if (point != std::string::npos) {
    std::size_t end = text.find('&');
    exponent -= static_cast<int>((end == std::string::npos ? text.size() : end) - point - 1);
  }
  if (i < text.size()) exponent += std::stoi(text.substr(i + 1));
  rational v{mpz_class(digits.empty() ? "0" : digits, 10)};
  v *= tenpower(exponent);
  return negative ? -v : v;
}

double typedvalue(const std::string& text) {
  return readdecimal(seventeendigits(decimalvalue(text)));
}

std::string editfix(double r, int n) {
  rational m = abs(exact(r));
  mpz_class units;  // |r| in units of 10^-n, rounded
  if (m >= tenpower(16 - n)) {
    // 17 significant digits or more: one rounding to 17 significant
    // digits, whose last one lies at 10^(e-16), no further right than 10^-n.
    // 10^e <= m < 10^(e+1), from a first guess off by one at most.
    int e = decimalexponent(m);
    mpz_class k = nearestinteger(m / tenpower(e - 16));
    rational value = k * tenpower(e - 16 + n);
    units = value.get_num();
  } else {
    // Two steps: |r| x 10^(n+1) as a double, to the nearest integer, whose
    // last digit then rounds up (5 or more) or down.
    mpz_class tenfold = nearestinteger(exact(nearestdouble(m * tenpower(n + 1))));
    mpz_class last;
    mpz_fdiv_qr_ui(units.get_mpz_t(), last.get_mpz_t(), tenfold.get_mpz_t(), 10);
    if (last >= 5) ++units;
  }
  std::string digits = units.get_str();
  auto width = static_cast<std::size_t>(n) + 1;
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  std::string item = r < 0 ? "-" : "";
  std::size_t integerdigits = digits.size() - static_cast<std::size_t>(n);
  item.append(digits, 0, integerdigits);
  if (n > 0) item.append(1, '.').append(digits, integerdigits, std::string::npos);
  return item;
}

std::string fixfield(double r, int n, int w) {
  std::string item = editfix(r, n);
  auto width = static_cast<std::size_t>(w);
  if (item.size() > width) return std::string(width, '*');
  return std::string(width - item.size(), ' ') + item;
}

}  // namespace exactmodel
