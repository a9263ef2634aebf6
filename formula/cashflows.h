// Series of cash flows CF0, CF1, ..., CFn at the ends of equal periods, and
// dated flows on a year of 365 days: net present values, every internal
// rate of return, the modified internal rate of return and the payback
// periods. Rates are fractions per period (per year for dated flows); each
// result is computed in extended arithmetic and rounded to a double once.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace quantelo::cashflows {

// The longest series: the work arrays hold 9,999 values.
inline constexpr std::int32_t longest = 9999;
// The most rates shown; every one found is counted.
inline constexpr int shownrates = 9;

// The checks of the rates asked: each above -100 % (errors 130, 131 and
// 132); the formulas below make them too.
void checkrate(double k);
void checkfinancerate(double rate);
void checkreinvestmentrate(double rate);

struct presentvalues {
  double npv;
  double inflows;                // the present value of the flows above 0
  double outflows;               // that of the flows below 0: 0 or below
  std::optional<double> index;   // inflows / -outflows; none without outflows
};
// At rate k per period, by Horner's scheme in v = 1/(1+k).
presentvalues npv(std::span<const double> flows, double k);

// What the theory proves of the rates found: nothing; exactly one rate
// above -100 % (the flows change sign once, zeros skipped); or one
// positive rate (the running sum changes sign once and ends non-zero).
enum class uniqueness { unproved, onlyrate, onlypositiverate };

struct everyrate {
  std::int32_t count = 0;                   // every rate found in the bracket
  std::array<double, shownrates> rates{};   // the first min(count, 9), increasing
  uniqueness proved = uniqueness::unproved;
  std::int32_t evaluations = 0;             // present values computed to find them
};
// Every rate in (-99.99 %, 10^6 %) per period at which the net present
// value is 0, roots of even multiplicity included.
everyrate everyirr(std::span<const double> flows);

// (FV of the inflows at the reinvestment rate / -PV of the outflows at the
// finance rate)^(1/n) - 1, n the number of periods; none where there is no
// inflow or no outflow.
std::optional<double> mirr(std::span<const double> flows, double financerate,
                           double reinvestrate);

// In periods; none where the series never pays back.
struct paybacks {
  std::optional<double> plain;
  std::optional<double> discounted;  // at rate k
};
paybacks payback(std::span<const double> flows, double k);

// Dated flows: amounts with the day numbers of their dates
// (calendar::daynumber), in any order; d0 is the first flow's date.
// XNPV = sum of CFk / (1+r)^((dk - d0)/365).
double xnpv(std::span<const double> amounts, std::span<const std::int32_t> days, double rate);
// Every yearly rate in the bracket at which XNPV is 0, found as for everyirr.
everyrate everyxirr(std::span<const double> amounts, std::span<const std::int32_t> days);

}  // namespace quantelo::cashflows
