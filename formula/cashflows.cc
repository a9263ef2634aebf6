// Placeholder bodies, replaced by the cash-flow formulas.
#include "formula/cashflows.h"

namespace quantelo::cashflows {

presentvalues npv(std::span<const double>, double) { return {}; }
everyrate everyirr(std::span<const double>) { return {}; }
std::optional<double> mirr(std::span<const double>, double, double) { return {}; }
paybacks payback(std::span<const double>, double) { return {}; }
double xnpv(std::span<const double>, std::span<const std::int32_t>, double) { return 0; }
everyrate everyxirr(std::span<const double>, std::span<const std::int32_t>) { return {}; }

}  // namespace quantelo::cashflows
