#include "formula/cashflows.h"

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <utility>
#include <vector>

#include "console/domainerrors.h"
#include "console/elementary.h"
#include "console/extendedsign.h"
#include "console/realarith.h"
#include "console/runerror.h"
#include "formula/solver.h"

namespace quantelo::cashflows {

using console::extended;
using console::fpwatch;
namespace el = console::elementary;

namespace {

void requireabove(double rate, int number) {
  if (!(rate > -1)) throw console::runerror(number);
}

extended magnitude(const extended& x) { return x < 0 ? -x : x; }

// sum of part(CF_t) * x^t by Horner's scheme from CF_n down, or, from CF_0
// up, sum of part(CF_t) * x^(n-t): the value at the start of the series or
// at its end.
template <class Part>
extended horner(std::span<const double> flows, const extended& x, bool fromfirst, Part part) {
  extended h = 0;
  for (std::size_t k = 0; k < flows.size(); ++k)
    h = h * x + part(flows[fromfirst ? k : flows.size() - 1 - k]);
  return h;
}

double all(double a) { return a; }
double inflow(double a) { return a > 0 ? a : 0; }
double outflow(double a) { return a < 0 ? a : 0; }

// ---------------------------------------------------------------------------
// The functions searched for roots. A series is evaluated at a rate r in
// one of two scalings, each a positive multiple of its net present value,
// so that no power leaves the range of the arithmetic on the whole bracket:
// below 0 its value at the last flow's time (every factor (1+r)^t <= 1),
// from 0 up its value at the first (every factor v^t <= 1). Both are the
// plain sum of the flows at 0, so that a cell of the grid lies on one side.

enum class side { growth, discount };
side sideof(const extended& r) { return r < 0 ? side::growth : side::discount; }

// The scaled value at a rate, its first and second derivatives by the
// rate, and a bound of the rounding error in the value (the running error
// of Horner's scheme, with a margin).
struct sample {
  extended value;
  extended slope;
  extended second;
  extended noise;
};
const extended noisefactor = extended{0x1p-60};

// Flows at the ends of equal periods: Q(u) = sum CF_t u^(n-t) with u = 1+r
// below 0, P(v) = sum CF_t v^t with v = 1/(1+r) from 0 up, each by Horner's
// scheme with its derivatives.
class periodic {
 public:
  explicit periodic(std::span<const double> flows) : flows_(flows) {}

  sample at(const extended& r, side s) const {
    bool growth = s == side::growth;
    extended x = growth ? 1 + r : 1 / (1 + r);
    std::size_t last = flows_.size() - 1;
    extended p = flows_[growth ? 0 : last];
    extended d1 = 0;
    extended d2 = 0;  // half the second derivative
    extended mu = magnitude(p);
    for (std::size_t k = 1; k <= last; ++k) {
      d2 = d2 * x + d1;
      d1 = d1 * x + p;
      p = p * x + flows_[growth ? k : last - k];
      mu = mu * x + magnitude(p);
    }
    if (growth) return {p, d1, 2 * d2, mu * noisefactor};
    // d/dr P(v(r)) = -v^2 P'(v); the second, v^4 P''(v) + 2 v^3 P'(v).
    extended v2 = x * x;
    return {p, -(v2 * d1), v2 * v2 * (2 * d2) + 2 * (v2 * x) * d1, mu * noisefactor};
  }

 private:
  std::span<const double> flows_;
};

// Dated flows in the order of their days, the gaps between them in days
// each given once, so that an evaluation takes one exponential per
// distinct gap.
class dated {
 public:
  dated(std::span<const double> amounts, std::span<const std::int32_t> days) {
    std::size_t n = std::min(amounts.size(), days.size());
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return days[a] < days[b]; });
    // The flows of one day are summed first: their sum is the flow of that
    // day, found without the cancellation a Horner step would leave.
    for (std::size_t k = 0; k < n; ++k) {
      std::int32_t d = days[order[k]];
      if (!days_.empty() && days_.back() == d) {
        amounts_.back() = amounts_.back() + amounts[order[k]];
      } else {
        amounts_.push_back(amounts[order[k]]);
        days_.push_back(d);
      }
    }
    for (std::size_t k = 1; k < days_.size(); ++k) gapdays_.push_back(days_[k] - days_[k - 1]);
    std::vector<std::int32_t> distinct = gapdays_;
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    for (std::int32_t g : distinct) years_.push_back(extended(g) / 365);
    for (std::int32_t g : gapdays_)
      gapindex_.push_back(static_cast<std::size_t>(
          std::lower_bound(distinct.begin(), distinct.end(), g) - distinct.begin()));
    if (n > 0) first_ = days[0];
  }

  const std::vector<extended>& amounts() const { return amounts_; }
  bool empty() const { return amounts_.empty(); }

  // Below 0 the value at the latest day, walking forward; from 0 up the
  // value at the earliest, walking back; derivatives by L = ln(1+r) first.
  sample at(const extended& r, side s) const {
    bool growth = s == side::growth;
    extended l = el::log1p(r);
    std::vector<extended> factor(years_.size());
    for (std::size_t j = 0; j < years_.size(); ++j)
      factor[j] = el::exp(growth ? years_[j] * l : -(years_[j] * l));
    std::size_t last = amounts_.size() - 1;
    extended h = amounts_[growth ? 0 : last];
    extended h1 = 0;
    extended h2 = 0;
    extended mu = magnitude(h);
    for (std::size_t k = 1; k <= last; ++k) {
      std::size_t gap = growth ? k - 1 : last - k;
      const extended& w = factor[gapindex_[gap]];
      extended y = growth ? years_[gapindex_[gap]] : -years_[gapindex_[gap]];
      extended next2 = w * (h2 + 2 * y * h1 + y * y * h);
      extended next1 = w * (h1 + y * h);
      h = amounts_[growth ? k : last - k] + w * h;
      h1 = next1;
      h2 = next2;
      mu = mu * w + magnitude(h);
    }
    extended growthfactor = 1 + r;
    return {h, h1 / growthfactor, (h2 - h1) / (growthfactor * growthfactor), mu * noisefactor};
  }

  // XNPV: the scaled value brought to the first flow's day in the given order.
  extended valueat(const extended& r) const {
    if (empty()) return 0;
    side s = sideof(r);
    std::int32_t reference = s == side::growth ? days_.back() : days_.front();
    extended years = extended(reference - first_) / 365;
    return at(r, s).value * el::exp(-(years * el::log1p(r)));
  }

 private:
  std::vector<extended> amounts_;  // one a day, in the order of the days
  std::vector<std::int32_t> days_;
  std::vector<std::int32_t> gapdays_;
  std::vector<extended> years_;  // each distinct gap in years
  std::vector<std::size_t> gapindex_;
  std::int32_t first_ = 0;
};

// ---------------------------------------------------------------------------
// The grid of the search, on the scale of ln(1+r): steps of 0.005 up to
// |ln(1+r)| = 0.4 (about -33 % to 49 %), where the rates of most series lie
// close together, halved eight times more towards 0, where the roots of a
// long series crowd within a few times 1/n; beyond, each step 4 % longer
// than the one before, to the ends of the bracket. About 400 nodes.
constexpr double finestep = 0.005;
constexpr int finesteps = 80;
constexpr int halvings = 8;
constexpr double stepgrowth = 1.04;

// The nodes on one side of 0, as |ln(1+r)|, up to end exclusive.
std::vector<double> halfgrid(double end) {
  std::vector<double> at;
  for (int j = halvings; j >= 1; --j) at.push_back(finestep / static_cast<double>(1 << j));
  for (int k = 1; k <= finesteps; ++k) at.push_back(finestep * k);
  double step = finestep;
  double position = at.back();
  for (;;) {
    step *= stepgrowth;
    if (position + step + step / 2 >= end) break;
    position += step;
    at.push_back(position);
  }
  return at;
}

const std::vector<extended>& grid() {
  static const std::vector<extended> nodes = [] {
    double low = console::rounded(-el::log1p(extended{solver::lowestrate}));
    double high = console::rounded(el::log1p(extended{solver::highestrate}));
    std::vector<extended> rates{extended{solver::lowestrate}};
    std::vector<double> below = halfgrid(low);
    for (auto l = below.rbegin(); l != below.rend(); ++l) rates.push_back(el::expm1(-extended{*l}));
    rates.push_back(extended{0});
    for (double l : halfgrid(high)) rates.push_back(el::expm1(extended{l}));
    rates.push_back(extended{solver::highestrate});
    return rates;
  }();
  return nodes;
}

// How often a cell is halved at most.
constexpr int maxsplits = 4;

// The sign of a value, 0 within its rounding error.
int signof(const sample& s) {
  return magnitude(s.value) <= s.noise ? 0 : console::sign(s.value);
}

// Every root on the grid of one series: each node whose value is 0 within
// its error; each cell whose ends differ in sign, refined by the solver;
// and in each cell whose slope changes sign, the turning point (the root
// of the slope), where the value may touch 0 (a root of even multiplicity)
// or cross it twice. The first roots are refined; beyond them a sign
// change is only counted.
template <class Series>
class search {
 public:
  explicit search(const Series& series) : series_(series) {}

  everyrate run() {
    const std::vector<extended>& rates = grid();
    std::size_t last = rates.size() - 1;
    // At 0 each side has its own slope: the node is evaluated for both.
    std::vector<sample> left(rates.size()), right(rates.size());
    for (std::size_t i = 0; i <= last; ++i) {
      side s = sideof(rates[i]);
      right[i] = evaluate(rates[i], s);
      left[i] = rates[i] == 0 ? evaluate(rates[i], side::growth) : right[i];
    }
    for (std::size_t i = 0; i <= last; ++i) {
      if (i > 0 && i < last && signof(right[i]) == 0) {
        // Nodes next to each other where the value is 0 within its error
        // lie on one root (of high multiplicity, or roots closer together
        // than the arithmetic tells apart): one rate, where the value is
        // least.
        std::size_t least = i;
        while (i + 1 < last && signof(right[i + 1]) == 0) {
          ++i;
          if (magnitude(right[i].value) < magnitude(right[least].value)) least = i;
        }
        add(rates[least]);
      }
      if (i < last) cell(rates[i], right[i], rates[i + 1], left[i + 1], sideof(rates[i + 1]));
    }
    return out_;
  }

 private:
  sample evaluate(const extended& r, side s) {
    ++out_.evaluations;
    return series_.at(r, s);
  }

  void add(const extended& r) {
    if (out_.count < shownrates) out_.rates[static_cast<std::size_t>(out_.count)] = console::rounded(r);
    ++out_.count;
  }

  void cell(const extended& lo, const sample& atlo, const extended& hi, const sample& athi, side s,
            int splits = 0) {
    int slo = signof(atlo);
    int shi = signof(athi);
    if (slo == 0 || shi == 0) return;
    if (splits < maxsplits && twoturns(lo, atlo, hi, athi)) {
      // Halved where the values and slopes at the ends hint at two turning
      // points (two roots close together beside a third, or a double root
      // beside a simple one), which the signs of the slopes do not show.
      extended mid = solver::detail::midpoint(lo, hi);
      sample atmid = evaluate(mid, s);
      cell(lo, atlo, mid, atmid, s, splits + 1);
      if (signof(atmid) == 0) add(mid);
      cell(mid, atmid, hi, athi, s, splits + 1);
      return;
    }
    bool turns = console::sign(atlo.slope) * console::sign(athi.slope) < 0;
    if (!turns) {
      if (slo != shi) root(lo, atlo, hi, athi, s);
      return;
    }
    auto [c, atc] = turningpoint(lo, atlo, hi, athi, s);
    int sc = signof(atc);
    if (sc == 0) {
      add(c);
      return;
    }
    if (sc != slo) root(lo, atlo, c, atc, s);
    if (sc != shi) root(c, atc, hi, athi, s);
  }

  // Whether the slope of the cubic through the values and slopes at the
  // ends, 3(ma+mb-2d) t^2 + (6d-4ma-2mb) t + ma on 0 <= t <= 1 (d the
  // difference of the values, m the slopes times the width), has two
  // roots inside: it has the sign of the slopes at both ends and the other
  // one at its vertex.
  static bool twoturns(const extended& lo, const sample& atlo, const extended& hi,
                       const sample& athi) {
    extended width = hi - lo;
    extended ma = atlo.slope * width;
    extended mb = athi.slope * width;
    int sa = console::sign(ma);
    if (sa == 0 || console::sign(mb) != sa) return false;
    extended d = athi.value - atlo.value;
    extended a = 3 * (ma + mb) - 6 * d;
    extended b = 6 * d - 4 * ma - 2 * mb;
    if (console::sign(a) != sa) return false;  // the vertex is then a minimum of a positive slope, or the reverse
    extended vertex = -b / (2 * a);
    if (!(vertex > 0 && vertex < 1)) return false;
    return console::sign((a * vertex + b) * vertex + ma) == -sa;
  }

  void root(const extended& lo, const sample& atlo, const extended& hi, const sample& athi, side s) {
    if (out_.count >= shownrates) {
      ++out_.count;
      return;
    }
    solver::outcome found = solver::findroot(
        [&](const extended& x) -> solver::point {
          if (x == lo) return {atlo.value, atlo.slope};
          if (x == hi) return {athi.value, athi.slope};
          sample p = evaluate(x, s);
          return {p.value, p.slope};
        },
        lo, hi);
    add(*found.root);
  }

  // The root of the slope in a cell where the slope changes sign: the last
  // rate evaluated and its sample, within the solver's resolution of it.
  std::pair<extended, sample> turningpoint(const extended& lo, const sample& atlo,
                                           const extended& hi, const sample& athi, side s) {
    extended at = lo;
    sample atpoint = atlo;
    solver::findroot(
        [&](const extended& x) -> solver::point {
          if (x == lo) return {atlo.slope, atlo.second};
          if (x == hi) return {athi.slope, athi.second};
          at = x;
          atpoint = evaluate(x, s);
          return {atpoint.slope, atpoint.second};
        },
        lo, hi);
    return {at, atpoint};
  }

  const Series& series_;
  everyrate out_;
};

// The sign changes of a sequence, zeros skipped.
template <class Values>
int signchanges(const Values& values) {
  int changes = 0;
  int previous = 0;
  for (const auto& x : values) {
    int s = console::sign(extended{x});
    if (s == 0) continue;
    if (previous != 0 && s != previous) ++changes;
    previous = s;
  }
  return changes;
}

// Descartes' rule on the flows, then Norstrom's on their running sums.
template <class Flows>
uniqueness provedof(const Flows& flows) {
  if (signchanges(flows) == 1) return uniqueness::onlyrate;
  std::vector<extended> sums;
  extended sum = 0;
  for (const auto& a : flows) sums.push_back(sum = sum + a);
  if (signchanges(sums) == 1 && sum != 0) return uniqueness::onlypositiverate;
  return uniqueness::unproved;
}

template <class Series, class Flows>
everyrate everyrateof(const Series& series, const Flows& flows) {
  if (std::none_of(flows.begin(), flows.end(), [](const auto& a) { return a != 0; })) return {};
  fpwatch watch;
  everyrate found = search<Series>(series).run();
  found.proved = provedof(flows);
  watch.result(0);
  return found;
}

// ln of the part of the flows valued at time T (0 or n), without a power
// beyond the range: from the start's value at rates from 0 up, from the
// end's below 0.
template <class Part>
extended logvalue(std::span<const double> flows, double rate, bool atend, Part part) {
  extended l = el::log1p(extended{rate});
  extended n(static_cast<std::int32_t>(flows.size() - 1));
  auto positive = [&](double a) { return magnitude(extended{part(a)}); };
  if (l >= 0) {
    extended start = horner(flows, 1 / (1 + extended{rate}), false, positive);
    return el::log(start) + (atend ? n * l : extended{0});
  }
  extended end = horner(flows, 1 + extended{rate}, true, positive);
  return el::log(end) - (atend ? extended{0} : n * l);
}

}  // namespace

void checkrate(double k) { requireabove(k, console::err::cashflowrate); }
void checkfinancerate(double rate) { requireabove(rate, console::err::financerate); }
void checkreinvestmentrate(double rate) { requireabove(rate, console::err::reinvestmentrate); }

presentvalues npv(std::span<const double> flows, double k) {
  checkrate(k);
  fpwatch watch(k);
  extended v = 1 / (1 + extended{k});
  extended in = horner(flows, v, false, inflow);
  extended out = horner(flows, v, false, outflow);
  presentvalues p{watch.result(horner(flows, v, false, all)), watch.result(in),
                  watch.result(out), std::nullopt};
  if (out != 0) p.index = watch.result(in / -out);
  return p;
}

everyrate everyirr(std::span<const double> flows) {
  return everyrateof(periodic(flows), flows);
}

std::optional<double> mirr(std::span<const double> flows, double financerate,
                           double reinvestrate) {
  checkfinancerate(financerate);
  checkreinvestmentrate(reinvestrate);
  bool inflows = std::any_of(flows.begin(), flows.end(), [](double a) { return a > 0; });
  bool outflows = std::any_of(flows.begin(), flows.end(), [](double a) { return a < 0; });
  if (!inflows || !outflows) return std::nullopt;
  fpwatch watch(financerate, reinvestrate);
  extended n(static_cast<std::int32_t>(flows.size() - 1));
  extended future = logvalue(flows, reinvestrate, true, inflow);
  extended present = logvalue(flows, financerate, false, outflow);
  return watch.result(el::expm1((future - present) / n));
}

namespace {

// (t-1) + (-S_(t-1))/CF_t for the terms given, t the first period after
// which the running sum stays at 0 or above; 0 where it never falls below.
template <class Term>
std::optional<double> paybackof(std::span<const double> flows, fpwatch& watch, Term term) {
  std::vector<extended> terms;
  for (std::size_t t = 0; t < flows.size(); ++t) terms.push_back(term(t));
  extended sum = 0;
  std::optional<std::size_t> lastbelow;
  extended sumthere = 0;
  for (std::size_t t = 0; t < terms.size(); ++t) {
    sum = sum + terms[t];
    if (sum < 0) {
      lastbelow = t;
      sumthere = sum;
    }
  }
  if (!lastbelow) return 0.0;
  std::size_t t = *lastbelow + 1;
  if (t >= terms.size()) return std::nullopt;
  extended periods(static_cast<std::int32_t>(*lastbelow));
  return watch.result(periods + -sumthere / terms[t]);
}

}  // namespace

paybacks payback(std::span<const double> flows, double k) {
  checkrate(k);
  fpwatch watch(k);
  extended l = el::log1p(extended{k});
  paybacks p;
  p.plain = paybackof(flows, watch, [&](std::size_t t) { return extended{flows[t]}; });
  p.discounted = paybackof(flows, watch, [&](std::size_t t) {
    extended periods(static_cast<std::int32_t>(t));
    return flows[t] * el::exp(-(periods * l));
  });
  return p;
}

double xnpv(std::span<const double> amounts, std::span<const std::int32_t> days, double rate) {
  checkrate(rate);
  fpwatch watch(rate);
  return watch.result(dated(amounts, days).valueat(extended{rate}));
}

everyrate everyxirr(std::span<const double> amounts, std::span<const std::int32_t> days) {
  // The rules of the signs read the flows in the order of their days, those
  // of one day summed.
  dated series(amounts, days);
  return everyrateof(series, series.amounts());
}

}  // namespace quantelo::cashflows
