// The exact values of the annuity formulas, for tests only: each formula
// evaluated on the inputs as the program holds them (doubles, and a rate
// as rate_of_interest gives it) with GNU MPFR at 256 bits, far beyond the
// digits shown, and the outcome the program must reach: the value, or the
// error that ends the run (a domain error, or 3 where a result or one of
// the growth factors lies beyond the range of the arithmetic). The model
// knows nothing of the program's own arithmetic or of its solver.
#pragma once

#include <mpfr.h>

#include <cstdint>
#include <string>
#include <vector>

namespace exactannuities {

// A real of 256 bits.
class real {
 public:
  real();
  real(double x);  // exact
  real(const real& other);
  real& operator=(const real& other);
  ~real();
  mpfr_ptr get() { return value_; }
  mpfr_srcptr get() const { return value_; }
  double todouble() const;
  std::string text() const;

 private:
  mpfr_t value_;
};

real operator+(const real& a, const real& b);
real operator-(const real& a, const real& b);
real operator*(const real& a, const real& b);
real operator/(const real& a, const real& b);
real operator-(const real& a);
bool operator<(const real& a, const real& b);
real exp(const real& x);
real expm1(const real& x);
real log(const real& x);
real log1p(const real& x);

// An outcome: the results in the order shown, or the error that ends the
// run instead.
struct outcome {
  int error = 0;
  std::vector<real> results;
};

// How a result the program shows with the given decimals compares with the
// exact value: the same rounded digits (halves away from zero), other
// digits, or undecided where the exact value lies within 1e-9 (relative)
// of a tie of the last decimal.
enum class agreement { same, differs, undecided };
agreement compare(double shown, const real& exact, int decimals);

outcome amount(double payment, double j, std::int32_t m, std::int32_t n);
outcome presentvalue(double payment, double j, std::int32_t m, std::int32_t n);
outcome paymentfrompresentvalue(double presentvalue, double j, std::int32_t m, std::int32_t n);
outcome paymentfromamount(double amount, double j, std::int32_t m, std::int32_t n);
// n, k, and the final payment (none where B_k = 0: then two results).
outcome numberofpayments(double presentvalue, double payment, double j, std::int32_t m);
// The rate per period at which R*a(n,i) = A in [-0.9999, 1e4]: i, m*i and
// (1+i)^m - 1; no results where there is none.
outcome rate(double presentvalue, double payment, std::int32_t n, std::int32_t m);
// The root of a(n,i) = c between lo and hi, where a(n,lo) - c and
// a(n,hi) - c differ in sign, to about 200 bits.
real annuityroot(const real& c, double n, const real& lo, const real& hi);

// The five keys: unknown 1 n, 3 PV, 4 PMT, 5 FV.
struct timevalue {
  bool start = false;
  std::int32_t m = 1;
  double n = 0, j = 0, pv = 0, pmt = 0, fv = 0;
};
outcome solvetimevalue(int unknown, const timevalue& t);
// The value of PV(1+i)^n + PMT(1+i*tau)s(n,i) + FV at a rate per period.
real timevalueequation(const real& i, const timevalue& t);

outcome annuitydue(double payment, double j, std::int32_t m, std::int32_t n);
outcome paymentdue(double presentvalue, double j, std::int32_t m, std::int32_t n);
outcome deferred(double payment, double j, std::int32_t m, std::int32_t n, std::int32_t k);
outcome perpetuities(double payment, double j, std::int32_t m, double growth);

}  // namespace exactannuities
