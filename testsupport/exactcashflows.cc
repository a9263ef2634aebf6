#include "testsupport/exactcashflows.h"

#include <algorithm>
#include <cstddef>

namespace exactcashflows {

namespace {

using exactannuities::real;
using exactmodel::exact;

// A polynomial: coefficient k of u^k at index k, no leading zeros.
using polynomial = std::vector<rational>;

void trim(polynomial& p) {
  while (!p.empty() && p.back() == 0) p.pop_back();
}

rational valueat(const polynomial& p, const rational& x) {
  rational h = 0;
  for (std::size_t k = p.size(); k-- > 0;) h = h * x + p[k];
  return h;
}

polynomial derivative(const polynomial& p) {
  polynomial d;
  for (std::size_t k = 1; k < p.size(); ++k) d.push_back(p[k] * static_cast<long>(k));
  trim(d);
  return d;
}

// The remainder of a by b (b not 0), and optionally the quotient.
polynomial remainder(polynomial a, const polynomial& b, polynomial* quotient = nullptr) {
  if (quotient) quotient->assign(a.size() >= b.size() ? a.size() - b.size() + 1 : 0, rational(0));
  while (a.size() >= b.size() && !a.empty()) {
    std::size_t shift = a.size() - b.size();
    rational factor = a.back() / b.back();
    if (quotient) (*quotient)[shift] = factor;
    for (std::size_t k = 0; k < b.size(); ++k) a[k + shift] -= factor * b[k];
    a.pop_back();
    trim(a);
  }
  return a;
}

// Divided by the magnitude of its leading coefficient: the signs stay.
polynomial normalised(polynomial p) {
  rational lead = abs(p.back());
  for (rational& c : p) c /= lead;
  return p;
}

polynomial gcd(polynomial a, polynomial b) {
  while (!b.empty()) {
    polynomial r = remainder(a, b);
    a = std::move(b);
    b = r.empty() ? r : normalised(r);
  }
  return normalised(a);
}

class sturm {
 public:
  explicit sturm(const polynomial& squarefree) {
    chain_.push_back(squarefree);
    chain_.push_back(derivative(squarefree));
    while (!chain_.back().empty() && chain_.back().size() > 1) {
      polynomial r = remainder(chain_[chain_.size() - 2], chain_.back());
      if (r.empty()) break;
      for (rational& c : r) c = -c;
      chain_.push_back(normalised(r));
    }
  }
  int variations(const rational& x) const {
    int changes = 0;
    int previous = 0;
    for (const polynomial& p : chain_) {
      int s = sgn(valueat(p, x));
      if (s == 0) continue;
      if (previous != 0 && s != previous) ++changes;
      previous = s;
    }
    return changes;
  }
  const polynomial& squarefree() const { return chain_.front(); }

 private:
  std::vector<polynomial> chain_;
};

const rational width = [] {
  mpz_class d = 1;
  d <<= 48;
  return rational(1, 1) / rational(d);
}();

// The roots in (a, b], count of them, in increasing order.
void isolate(const sturm& s, rational a, rational b, int count, std::vector<bracket>& roots) {
  if (count == 0) return;
  if (count == 1) {
    const polynomial& p = s.squarefree();
    int sb = sgn(valueat(p, b));
    if (sb == 0) {
      roots.push_back({b, b});
      return;
    }
    while (b - a > width) {
      rational m = (a + b) / 2;
      int sm = sgn(valueat(p, m));
      if (sm == 0) {
        roots.push_back({m, m});
        return;
      }
      (sm == sb ? b : a) = m;
    }
    roots.push_back({a, b});
    return;
  }
  rational m = (a + b) / 2;
  int below = s.variations(a) - s.variations(m);
  isolate(s, a, m, below, roots);
  isolate(s, m, b, count - below, roots);
}

// CF_t / (1+k)^t for each t.
std::vector<rational> discounted(const std::vector<double>& flows, double k) {
  rational v = 1 / (1 + exact(k));
  rational f = 1;
  std::vector<rational> terms;
  for (double a : flows) {
    terms.push_back(exact(a) * f);
    f *= v;
  }
  return terms;
}

std::optional<rational> paybackof(const std::vector<rational>& terms) {
  rational sum = 0;
  std::optional<std::size_t> lastbelow;
  rational there = 0;
  for (std::size_t t = 0; t < terms.size(); ++t) {
    sum += terms[t];
    if (sum < 0) {
      lastbelow = t;
      there = sum;
    }
  }
  if (!lastbelow) return rational(0);
  if (*lastbelow + 1 >= terms.size()) return std::nullopt;
  return rational(static_cast<long>(*lastbelow)) + (-there) / terms[*lastbelow + 1];
}

real power(const real& base, const real& exponent) { return exp(exponent * log(base)); }

}  // namespace

namespace {

// The roots of sum c_t u^(n-t) in (1+lowest, 1+highest), as rates.
std::vector<root> rootsof(const std::vector<rational>& c, double lowest, double highest) {
  // The coefficient of u^k is c_(n-k).
  polynomial p(c.rbegin(), c.rend());
  trim(p);
  std::vector<root> roots;
  if (p.size() < 2) return roots;
  rational a = 1 + exact(lowest);
  rational b = 1 + exact(highest);
  // Yun's square-free factorization: p = c * prod f_i^i, each f_i
  // square-free, the f_i prime to each other; the roots of f_i have
  // multiplicity i.
  polynomial common = gcd(p, derivative(p));
  polynomial w, y;
  remainder(p, common, &w);
  remainder(derivative(p), common, &y);
  trim(w);
  trim(y);
  for (int multiplicity = 1; w.size() > 1; ++multiplicity) {
    polynomial z = y;
    polynomial dw = derivative(w);
    z.resize(std::max(z.size(), dw.size()), rational(0));
    for (std::size_t k = 0; k < dw.size(); ++k) z[k] -= dw[k];
    trim(z);
    polynomial factor = z.empty() ? normalised(w) : gcd(w, z);
    if (factor.size() > 1) {
      sturm s(factor);
      std::vector<bracket> found;
      isolate(s, a, b, s.variations(a) - s.variations(b), found);
      for (const bracket& r : found) roots.push_back({{r.low - 1, r.high - 1}, multiplicity});
    }
    polynomial nextw, nexty;
    remainder(w, factor, &nextw);
    trim(nextw);
    if (!z.empty()) {
      remainder(z, factor, &nexty);
      trim(nexty);
    }
    w = nextw;
    y = nexty;
  }
  std::sort(roots.begin(), roots.end(),
            [](const root& p1, const root& p2) { return p1.rate.low < p2.rate.low; });
  return roots;
}

}  // namespace

std::vector<rational> product(const std::vector<rational>& roots) {
  std::vector<rational> p{rational(1)};
  for (const rational& rho : roots) {
    std::vector<rational> next(p.size() + 1, rational(0));
    for (std::size_t j = 0; j < p.size(); ++j) {
      next[j] += p[j];
      next[j + 1] -= rho * p[j];
    }
    p = next;
  }
  return p;
}

std::vector<root> everyroot(const std::vector<double>& flows, double lowest, double highest) {
  std::vector<rational> c;
  for (double x : flows) c.push_back(exact(x));
  return rootsof(c, lowest, highest);
}

std::vector<bracket> everyturn(const std::vector<double>& flows, double lowest, double highest) {
  // d/dr sum CF_t u^-t = -u^-(n+1) sum t CF_t u^(n-t)
  std::vector<rational> c;
  for (std::size_t t = 0; t < flows.size(); ++t) c.push_back(exact(flows[t]) * static_cast<long>(t));
  std::vector<bracket> turns;
  for (const root& r : rootsof(c, lowest, highest)) turns.push_back(r.rate);
  return turns;
}

std::vector<bracket> everyrate(const std::vector<double>& flows, double lowest, double highest) {
  std::vector<bracket> rates;
  for (const root& r : everyroot(flows, lowest, highest)) rates.push_back(r.rate);
  return rates;
}

presentvalues npv(const std::vector<double>& flows, double k) {
  presentvalues p{0, 0, 0};
  std::vector<rational> terms = discounted(flows, k);
  for (std::size_t t = 0; t < flows.size(); ++t) {
    const rational& term = terms[t];
    p.npv += term;
    if (flows[t] > 0) p.inflows += term;
    if (flows[t] < 0) p.outflows += term;
  }
  return p;
}

paybacks payback(const std::vector<double>& flows, double k) {
  std::vector<rational> plain;
  for (double a : flows) plain.push_back(exact(a));
  return {paybackof(plain), paybackof(discounted(flows, k))};
}

std::optional<real> mirr(const std::vector<double>& flows, double financerate,
                         double reinvestrate) {
  real future(0.0), present(0.0);
  bool in = false, out = false;
  real n(static_cast<double>(flows.size() - 1));
  for (std::size_t t = 0; t < flows.size(); ++t) {
    real periods(static_cast<double>(t));
    if (flows[t] > 0) {
      in = true;
      future = future + real(flows[t]) * power(real(1.0) + real(reinvestrate), n - periods);
    } else if (flows[t] < 0) {
      out = true;
      present = present + real(flows[t]) * power(real(1.0) + real(financerate), -periods);
    }
  }
  if (!in || !out) return std::nullopt;
  return expm1(log(future / -present) / n);
}

real xnpv(const std::vector<double>& amounts, const std::vector<std::int32_t>& days,
          double rate) {
  real sum(0.0);
  real l = log1p(real(rate));
  for (std::size_t k = 0; k < amounts.size() && k < days.size(); ++k) {
    real years = real(static_cast<double>(days[k] - days[0])) / real(365.0);
    sum = sum + real(amounts[k]) * exp(-(years * l));
  }
  return sum;
}

}  // namespace exactcashflows
