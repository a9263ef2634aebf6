// The report numbers of the values outside an annuity formula's domain.
// Each is raised as the program's one error type and reported as a bad
// answer is.
#pragma once

namespace quantelo::annuityerror {

inline constexpr int ratebelowminus100 = 121;  // a rate per period at or below -100 %
inline constexpr int fewperiods = 122;         // fewer periods than the formula needs
inline constexpr int neversettled = 123;       // the payment never settles the debt
inline constexpr int perpetuityrate = 124;     // a perpetuity at a rate of 0 or less
inline constexpr int growthtoohigh = 125;      // a growing perpetuity with growth at the rate
inline constexpr int nosolution = 126;         // no value of the unknown solves the equation
inline constexpr int fewconversions = 127;     // fewer than one conversion a year

}  // namespace quantelo::annuityerror
