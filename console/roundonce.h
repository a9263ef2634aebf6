// A result rounded once to the decimals it is shown with, from the exact
// value of its double, halves away from zero; outfix then prints the
// rounded value as it stands, so that the two steps of outfix's own
// rounding never round it a second time.
#pragma once

namespace console {

// The double nearest to x * 10^scale rounded to decimals places, halves
// away from zero; scale 2 shows a fraction in per cent. decimals is from 0
// to 6 (6 for a rate of exchange), scale 0 or 2, together at most 8. Where
// x * 10^(scale + decimals) is a whole number already, or too large for
// the decimals to carry any of the double's digits (beyond 2^62), the
// result is the double nearest to x * 10^scale. A zero result is +0, so
// that it never shows a minus sign. x must be finite. outfix shows the
// rounded value exactly where it has at most 15 significant digits.
double roundedonce(double x, int decimals, int scale = 0);

}  // namespace console
