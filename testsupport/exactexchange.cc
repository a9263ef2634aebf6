#include "testsupport/exactexchange.h"

#include <cfloat>
#include <cmath>

namespace exactmodel::exchange {

namespace {

// The error numbers of the conditions, as the manual gives them.
constexpr int overflow = 3;
constexpr int ratebelowminus = 54;
constexpr int exchangerate = 152;
constexpr int yearbasis = 153;
constexpr int exchangedays = 154;

results failed(int error, bool nearedge = false) { return {{}, error, nearedge}; }

bool nearzero(const rational& x) { return abs(x) < rational(1, 1000000000); }

// The results, or error 3 where one lies half an ulp or more beyond the
// largest double.
results shown(const std::vector<rational>& values, bool nearedge = false) {
  static const rational largest = exact(DBL_MAX) + exact(std::ldexp(1.0, 970));
  results r{{}, 0, nearedge};
  for (const rational& v : values) {
    if (abs(v) >= largest) return failed(overflow, nearedge);
    r.values.push_back(point(v));
  }
  return r;
}

rational earned(double i, std::int32_t t, std::int32_t y) {
  return exact(i) * rational(t) / rational(y);
}

bool yearok(std::int32_t y) { return y == 360 || y == 365; }

}  // namespace

results convert(double rate, double amount) {
  if (!(rate > 0)) return failed(exchangerate);
  rational r = exact(rate);
  return shown({exact(amount) * r, r, 1 / r});
}

results cross(double ca, double cb) {
  if (!(ca > 0) || !(cb > 0)) return failed(exchangerate);
  rational a = exact(ca), b = exact(cb);
  return shown({a / b, b / a});
}

results forward(double spot, double ib, std::int32_t yb, double iq, std::int32_t yq,
                std::int32_t t) {
  if (!(spot > 0)) return failed(exchangerate);
  if (!yearok(yb) || !yearok(yq)) return failed(yearbasis);
  if (t < 1) return failed(exchangedays);
  rational base = 1 + earned(ib, t, yb);
  rational quote = 1 + earned(iq, t, yq);
  bool nearedge = nearzero(base) || nearzero(quote);
  if (base <= 0 || quote <= 0) return failed(ratebelowminus, nearedge);
  rational s = exact(spot);
  rational f = s * quote / base;
  return shown({f, f - s, (f - s) / s * rational(yq) / rational(t)}, nearedge);
}

results deposit(double home, double spot, double i, std::int32_t t, std::int32_t y,
                double spotend) {
  if (!(spot > 0)) return failed(exchangerate);
  if (t < 1) return failed(exchangedays);
  if (!yearok(y)) return failed(yearbasis);
  rational growth = 1 + earned(i, t, y);
  bool nearedge = nearzero(growth);
  if (growth <= 0) return failed(ratebelowminus, nearedge);
  if (!(spotend > 0)) return failed(exchangerate, nearedge);
  rational abroad = exact(home) * exact(spot);
  rational atend = abroad * growth;
  // The return does not depend on the amount: back home per unit sent.
  rational perunit = exact(spot) * growth / exact(spotend);
  return shown({abroad, atend, atend / exact(spotend), (perunit - 1) * rational(y) / rational(t)},
               nearedge);
}

bool closetotie(const rational& value, int decimals, int scale) {
  static const rational half(1, 2), relative = tenpower(-14), absolute = tenpower(-6);
  rational scaled = abs(value * tenpower(decimals + scale));
  mpz_class whole;
  mpz_fdiv_q(whole.get_mpz_t(), scaled.get_num_mpz_t(), scaled.get_den_mpz_t());
  return abs(scaled - whole - half) <= scaled * relative + absolute;
}

}  // namespace exactmodel::exchange
