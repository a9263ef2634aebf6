// The exact values of the cash-flow formulas, for tests only, on the flows
// as the program holds them (doubles): every real rate at which the net
// present value is 0, by Sturm sequences of the square-free factors of
// the polynomial sum CF_t u^(n-t) in u = 1+r on GMP's rationals; the net
// present values and the payback periods as exact rationals; the modified
// internal rate of return and the net present value of dated flows with
// MPFR at 256 bits. The model knows nothing of the program's grid, solver
// or arithmetic.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "testsupport/exactannuities.h"
#include "testsupport/exactmodel.h"
#include "testsupport/exactshown.h"

namespace exactcashflows {

using exactmodel::bracket;
using exactmodel::rational;

// Every distinct rate r in (lowest, highest) at which sum CF_t (1+r)^-t is
// 0, increasing, each bracketed within 2^-48. A root of any multiplicity
// is one rate. None where every flow is 0.
std::vector<bracket> everyrate(const std::vector<double>& flows, double lowest, double highest);

// The same rates with the multiplicity of each root.
struct root {
  bracket rate;
  int multiplicity;
};
std::vector<root> everyroot(const std::vector<double>& flows, double lowest, double highest);
// The rates in (lowest, highest) where the slope of the net present value
// is 0.
std::vector<bracket> everyturn(const std::vector<double>& flows, double lowest, double highest);

// The coefficients of prod (u - rho_k), highest power first: the flows
// CF_0 ... CF_n of a series whose rates are rho_k - 1.
std::vector<rational> product(const std::vector<rational>& roots);

struct presentvalues {
  rational npv;
  rational inflows;
  rational outflows;
};
presentvalues npv(const std::vector<double>& flows, double k);

// The payback periods, as the definition reads: t the first period after
// which the running sum (of CF_t, or of CF_t/(1+k)^t) stays at 0 or above,
// the payback (t-1) + (-S_(t-1))/CF_t; 0 where the sum never falls below
// 0; none where it ends below 0.
struct paybacks {
  std::optional<rational> plain;
  std::optional<rational> discounted;
};
paybacks payback(const std::vector<double>& flows, double k);

// (FV of the inflows at the reinvestment rate / -PV of the outflows at the
// finance rate)^(1/n) - 1; none without an inflow or an outflow.
std::optional<exactannuities::real> mirr(const std::vector<double>& flows, double financerate,
                                         double reinvestrate);

// sum CF_k (1+r)^(-(d_k - d_0)/365), d_0 the first day given.
exactannuities::real xnpv(const std::vector<double>& amounts,
                          const std::vector<std::int32_t>& days, double rate);

}  // namespace exactcashflows
