// A rate typed in per cent as the program holds it: the typed double
// times the double nearest 0.01, rounded to a double.
#pragma once

namespace quantelo {

double percentasfraction(double typed);

}  // namespace quantelo
