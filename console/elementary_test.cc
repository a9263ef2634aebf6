// The elementary functions of the build's backend against MPFR at 256 bits,
// whose result the exact model rounds to the format: random operands over
// each function's domain, the edges of the exponent range (overflow,
// subnormal results and operands), and the special values with the fault
// each raises, also as fpwatch reports it.
#include "console/elementary.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>

#include "console/runerror.h"
#include "testsupport/casescale.h"
#include "testsupport/exactmodel.h"
#include "testsupport/extendedvalues.h"
#include "testsupport/seed.h"

namespace console {
namespace {

using exactmodel::rational;
using testsupport::exactvalue;
using testsupport::make;
using testsupport::powerof2;

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// A number of 256 bits in MPFR's widest exponent range, for the time of
// one reference value (the mpfr backend keeps the extended format's range
// in force).
class wide {
 public:
  wide() : emin_(mpfr_get_emin()), emax_(mpfr_get_emax()) {
    mpfr_set_emin(mpfr_get_emin_min());
    mpfr_set_emax(mpfr_get_emax_max());
    mpfr_init2(value_, 256);
  }
  explicit wide(const rational& q) : wide() { mpfr_set_q(value_, q.get_mpq_t(), MPFR_RNDN); }
  wide(const wide&) = delete;
  wide& operator=(const wide&) = delete;
  ~wide() {
    mpfr_clear(value_);
    mpfr_set_emin(emin_);
    mpfr_set_emax(emax_);
  }
  mpfr_ptr get() { return value_; }
  rational exact() const {
    rational q;
    mpfr_get_q(q.get_mpq_t(), value_);
    return q;
  }

 private:
  mpfr_exp_t emin_, emax_;
  mpfr_t value_;
};

// The function of the build and MPFR's at 256 bits, on the same operands.
struct function {
  const char* name;
  std::function<extended(const extended&, const extended&)> ours;
  std::function<int(mpfr_ptr, mpfr_srcptr, mpfr_srcptr)> reference;
};

template <int (*f)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t)>
int unaryreference(mpfr_ptr r, mpfr_srcptr x, mpfr_srcptr) {
  return f(r, x, MPFR_RNDN);
}

const function expfunction{"exp", [](const extended& x, const extended&) { return elementary::exp(x); },
                           unaryreference<mpfr_exp>};
const function expm1function{"expm1",
                             [](const extended& x, const extended&) { return elementary::expm1(x); },
                             unaryreference<mpfr_expm1>};
const function logfunction{"log", [](const extended& x, const extended&) { return elementary::log(x); },
                           unaryreference<mpfr_log>};
const function log1pfunction{"log1p",
                             [](const extended& x, const extended&) { return elementary::log1p(x); },
                             unaryreference<mpfr_log1p>};
const function sqrtfunction{"sqrt",
                            [](const extended& x, const extended&) { return elementary::sqrt(x); },
                            unaryreference<mpfr_sqrt>};
const function powfunction{"pow", [](const extended& x, const extended& y) { return elementary::pow(x, y); },
                           [](mpfr_ptr r, mpfr_srcptr x, mpfr_srcptr y) {
                             return mpfr_pow(r, x, y, MPFR_RNDN);
                           }};

// The result of ours on x and y, and the faults it raised.
extended computed(const function& f, const extended& a, const extended& b, unsigned& faults) {
  extended x = a, y = b;
  arith::clearfaults();
  fpbarrier(x);
  fpbarrier(y);
  extended r = f.ours(x, y);
  fpbarrier(r);
  faults = arith::faults();
  return r;
}

// Checks ours on finite x and y of exact values ex and ey against the
// reference rounded by the exact model: the same value and no fault, or
// an infinity and an overflow where the rounded value lies beyond the
// format. False on a difference.
bool agrees(const function& f, const extended& x, const rational& ex, const extended& y,
            const rational& ey, std::string& why) {
  rational model;
  bool finite = false;
  {
    wide r, a(ex), b(ey);
    f.reference(r.get(), a.get(), b.get());
    if (mpfr_nan_p(r.get())) {
      why = "reference not a number";
      return false;
    }
    // Far beyond the format's range the exact model is not needed (nor its
    // rationals of millions of bits): an overflow, or a result that rounds
    // to 0. Beyond even MPFR's range (2^(2^30) where a long has 32 bits),
    // the reference is an infinity or 0.
    if (mpfr_zero_p(r.get()) || (!mpfr_inf_p(r.get()) && mpfr_get_exp(r.get()) < -17000)) {
      finite = true;
      model = 0;
    } else {
      finite = !mpfr_inf_p(r.get()) && mpfr_get_exp(r.get()) < 17000 &&
               exactmodel::toextended(r.exact(), model);
    }
  }
  unsigned faults = 0;
  extended got = computed(f, x, y, faults);
  // Scaled into the doubles' range: infinite only where got is.
  double shown = rounded(testsupport::scaled(got, -16400));
  if (!finite) {
    if (faults == fault::overflow && std::isinf(shown)) return true;
    why = "no overflow, faults " + std::to_string(faults);
    return false;
  }
  if (faults != 0 || std::isnan(shown) || std::isinf(shown)) {
    why = "faults " + std::to_string(faults);
    return false;
  }
  rational value = exactvalue(got);
  if (value == model) return true;
  why = "got " + value.get_str(16) + ", model " + model.get_str(16);
  return false;
}

// Random values of the format: a full 64-bit significand, or now and then
// a short one (results near ties and exact ones), times 2^k.
class operands {
 public:
  explicit operands(std::uint64_t seed) : g_(seed) {}
  extended between(int lowk, int highk, bool negative, rational& exact) {
    std::uint64_t m = g_() | (std::uint64_t{1} << 63);
    if (g_() % 4 == 0) m &= ~std::uint64_t{0} << (g_() % 64);
    int k = lowk + static_cast<int>(g_() % static_cast<std::uint64_t>(highk - lowk + 1));
    return make(m, k, negative, exact);
  }
  // A subnormal: fewer than 64 bits at 2^-16445.
  extended subnormal(rational& exact) { return make((g_() >> (1 + g_() % 63)) | 1, -16445, false, exact); }
  bool coin() { return g_() % 2 == 0; }
  std::uint64_t next() { return g_(); }

 private:
  std::mt19937_64 g_;
};

// Runs cases (each makes its operands) and reports the first few failures.
template <class Case>
void randomcases(const function& f, int count, Case makecase) {
  operands draw(testsupport::seed());
  int failures = 0;
  for (int i = 0; i < testsupport::emulatedcases(count) && failures < 5; ++i) {
    rational ex, ey = 0;
    extended y = 0;
    extended x = makecase(draw, ex, y, ey);
    std::string why;
    if (!agrees(f, x, ex, y, ey, why)) {
      ++failures;
      ADD_FAILURE() << f.name << "(" << ex.get_str(16) << ", " << ey.get_str(16) << "), seed "
                    << testsupport::seed() << " case " << i << ": " << why;
    }
  }
}

TEST(Elementary, ExpAndExpm1AgreeWithTheReference) {
  // |x| from 2^-80 to 2^14, up to the overflow near 11356.5 and down to the
  // subnormal results below -11355.
  auto operand = [](operands& draw, rational& ex, extended&, rational&) {
    return draw.between(-143, -50, draw.coin(), ex);
  };
  randomcases(expfunction, 20000, operand);
  randomcases(expm1function, 20000, operand);
  auto edge = [](operands& draw, rational& ex, extended&, rational&) {
    // 11356 + u or -11380 + 60u, u from 0 to 1 in steps of 2^-40.
    double u = static_cast<double>(draw.next() >> 24) * 0x1p-40;
    double x = draw.coin() ? 11356 + u : -11380 + 60 * u;
    ex = exactmodel::exact(x);
    return extended{x};
  };
  randomcases(expfunction, 5000, edge);
  randomcases(expm1function, 5000, edge);
}

TEST(Elementary, LogAndSqrtAgreeWithTheReference) {
  auto anypositive = [](operands& draw, rational& ex, extended&, rational&) {
    if (draw.next() % 10 == 0) return draw.subnormal(ex);
    return draw.between(-16445, 16320, false, ex);
  };
  randomcases(logfunction, 20000, anypositive);
  randomcases(sqrtfunction, 20000, anypositive);
  auto nearone = [](operands& draw, rational& ex, extended&, rational&) {
    return draw.between(-64, -63, false, ex);  // from 1/2 to 2
  };
  randomcases(logfunction, 5000, nearone);
}

TEST(Elementary, Log1pAgreesWithTheReference) {
  auto operand = [](operands& draw, rational& ex, extended&, rational&) {
    switch (draw.next() % 3) {
      case 0:  // above -1, down to -1 + 2^-64
        return draw.between(-64, -64, true, ex);
      case 1:  // near 0
        return draw.between(-16000, -64, draw.coin(), ex);
      default:
        return draw.between(-63, 16320, false, ex);
    }
  };
  randomcases(log1pfunction, 30000, operand);
}

TEST(Elementary, PowAgreesWithTheReference) {
  // x from 2^-40 to 2^40 and y with |y log2 x| up to about 2^14.5: results
  // over the whole range, overflows and subnormals among them.
  randomcases(powfunction, 30000, [](operands& draw, rational& ex, extended& y, rational& ey) {
    extended x = draw.between(-103, -23, false, ex);
    y = draw.between(-120, -54, draw.coin(), ey);
    return x;
  });
  // Negative x with whole y, and rates near 0 to large fractional powers
  // as compound interest takes them: (1 + 2^-k)^y.
  randomcases(powfunction, 10000, [](operands& draw, rational& ex, extended& y, rational& ey) {
    if (draw.coin()) {
      auto n = static_cast<double>(static_cast<std::int64_t>(draw.next() % 4000) - 2000);
      y = n;
      ey = exactmodel::exact(n);
      return draw.between(-66, -60, true, ex);
    }
    rational small;
    extended x = extended{1} + draw.between(-120, -64, draw.coin(), small);
    ex = exactvalue(x);
    y = draw.between(-60, -30, draw.coin(), ey);
    return x;
  });
}

TEST(Elementary, PownIsPowAtAWholeExponent) {
  std::mt19937_64 g(testsupport::seed());
  operands draw(testsupport::seed());
  for (int i = 0; i < 5000; ++i) {
    rational ex;
    extended x = draw.between(-70, -56, draw.coin(), ex);
    auto n = static_cast<std::int32_t>(static_cast<std::int64_t>(g() % 40001) - 20000);
    unsigned faultspow = 0, faultspown = 0;
    extended p = computed(powfunction, x, extended(n), faultspow);
    arith::clearfaults();
    extended q = elementary::pown(x, n);
    fpbarrier(q);
    faultspown = arith::faults();
    ASSERT_EQ(faultspown, faultspow) << ex.get_str(16) << "^" << n;
    if (faultspow == 0) {
      ASSERT_EQ(exactvalue(q), exactvalue(p)) << ex.get_str(16) << "^" << n;
    }
  }
}

// Special operands: the value and the faults raised.
struct special {
  const char* what;
  const function& f;
  extended x, y;
  double value;  // NaN for a NaN
  unsigned faults;
};

TEST(Elementary, SpecialValuesAndTheirFaults) {
  const extended tiny = powerof2(-16445);
  const special cases[] = {
      {"log(0)", logfunction, 0, 0, -inf, fault::divisionbyzero},
      {"log(-0)", logfunction, -0.0, 0, -inf, fault::divisionbyzero},
      {"log(-1)", logfunction, -1, 0, nan, fault::invalid},
      {"log(-inf)", logfunction, -inf, 0, nan, fault::invalid},
      {"log(inf)", logfunction, inf, 0, inf, 0},
      {"log(1)", logfunction, 1, 0, 0, 0},
      {"log1p(-1)", log1pfunction, -1, 0, -inf, fault::divisionbyzero},
      {"log1p(-2)", log1pfunction, -2, 0, nan, fault::invalid},
      {"exp(11357)", expfunction, 11357, 0, inf, fault::overflow},
      {"exp(-11500)", expfunction, -11500, 0, 0, 0},
      {"exp(inf)", expfunction, inf, 0, inf, 0},
      {"exp(-inf)", expfunction, -inf, 0, 0, 0},
      {"expm1(11357)", expm1function, 11357, 0, inf, fault::overflow},
      {"expm1(-inf)", expm1function, -inf, 0, -1, 0},
      {"sqrt(-1)", sqrtfunction, -1, 0, nan, fault::invalid},
      {"sqrt(-0)", sqrtfunction, -0.0, 0, -0.0, 0},
      {"pow(-8, 1/3)", powfunction, -8, 1.0 / 3, nan, fault::invalid},
      {"pow(-2, 3)", powfunction, -2, 3, -8, 0},
      {"pow(-2, -2)", powfunction, -2, -2, 0.25, 0},
      {"pow(0, -1)", powfunction, 0, -1, inf, fault::divisionbyzero},
      {"pow(-0, -1)", powfunction, -0.0, -1, -inf, fault::divisionbyzero},
      {"pow(0, 0)", powfunction, 0, 0, 1, 0},
      {"pow(2, 16384)", powfunction, 2, 16384, inf, fault::overflow},
      {"pow(-2, 16385)", powfunction, -2, 16385, -inf, fault::overflow},
      {"pow(2, -16446), a tie to 0", powfunction, 2, -16446, 0, 0},
      {"pow(NaN, 0)", powfunction, nan, 0, 1, 0},
      {"pow(1, NaN)", powfunction, 1, nan, 1, 0},
      {"pow(2, NaN)", powfunction, 2, nan, nan, 0},
      {"exp(NaN)", expfunction, nan, 0, nan, 0},
      {"log(NaN)", logfunction, nan, 0, nan, 0},
      {"log1p(NaN)", log1pfunction, nan, 0, nan, 0},
      {"sqrt(NaN)", sqrtfunction, nan, 0, nan, 0},
  };
  for (const special& c : cases) {
    unsigned faults = 0;
    double got = arith::todouble(computed(c.f, c.x, c.y, faults));
    EXPECT_EQ(faults, c.faults) << c.what;
    if (std::isnan(c.value)) {
      EXPECT_TRUE(std::isnan(got)) << c.what << ": " << got;
    } else {
      EXPECT_EQ(got, c.value) << c.what;
      EXPECT_EQ(std::signbit(got), std::signbit(c.value)) << c.what;
    }
  }
  // The smallest subnormal from pow, pown and sqrt, and a subnormal operand.
  EXPECT_EQ(exactvalue(elementary::pow(2, -16445)), exactvalue(tiny));
  EXPECT_EQ(exactvalue(elementary::pown(2, -16445)), exactvalue(tiny));
  EXPECT_EQ(exactvalue(elementary::sqrt(tiny * tiny * 0 + powerof2(-16444))), exactvalue(powerof2(-8222)));
  EXPECT_EQ(exactvalue(elementary::log(tiny)), exactvalue(elementary::log(2) * -16445));
}

TEST(Elementary, FaultsReachTheWatch) {
  // Each fault as fpwatch reports it, and a fault of an earlier operation
  // of the same computation kept through a function that raises none.
  struct {
    const char* what;
    std::function<extended()> compute;
    int error;
  } const cases[] = {
      {"log(0)", [] { return elementary::log(0); }, err::divisionbyzero},
      {"log(-1)", [] { return elementary::log(-1); }, err::invalidoperation},
      {"exp(20000)", [] { return elementary::exp(20000); }, err::overflow},
      {"pow(0, -2)", [] { return elementary::pow(0, -2); }, err::divisionbyzero},
      {"pown(10, 5000)", [] { return elementary::pown(10, 5000); }, err::overflow},
      {"expm1(2000), a finite extended beyond the doubles", [] { return elementary::expm1(2000); },
       err::overflow},
      {"an overflow, then log(2)",
       [] {
         extended big = powerof2(16383);
         extended over = big * 2;
         fpbarrier(over);
         return elementary::log(2) + over;
       },
       err::overflow},
      {"0/0, then exp(1)",
       [] {
         extended zero = 0;
         fpbarrier(zero);
         extended invalid = zero / zero;
         fpbarrier(invalid);
         return elementary::exp(1) * invalid;
       },
       err::invalidoperation},
  };
  for (const auto& c : cases) {
    int error = 0;
    try {
      fpwatch watch;
      watch.result(c.compute());
    } catch (const runerror& e) {
      error = e.number();
    }
    EXPECT_EQ(error, c.error) << c.what;
  }
  fpwatch watch;
  EXPECT_EQ(watch.result(elementary::log1p(elementary::expm1(0.5))), 0.5);
}

}  // namespace
}  // namespace console
