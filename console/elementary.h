// The elementary functions on extended values, each correctly rounded to
// the extended format through GNU MPFR on every build, with the faults of
// the other operations (overflow, division by zero, invalid operation).
#pragma once

#include <cstdint>

#include "console/realarith.h"

namespace console::elementary {

extended exp(const extended& x);
extended log(const extended& x);
extended expm1(const extended& x);
extended log1p(const extended& x);
extended pow(const extended& x, const extended& y);
extended pown(const extended& x, std::int32_t n);

}  // namespace console::elementary
