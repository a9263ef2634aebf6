// How many of its random cases a slow test tries: all of them natively,
// a tenth under an emulator (QUANTELO_EMULATED, set by the build of the
// tests where they run under one) and under AddressSanitizer, where each
// case costs ten times as much or more.
#pragma once

namespace testsupport {

#if defined(QUANTELO_EMULATED) || defined(__SANITIZE_ADDRESS__)
inline constexpr int casedivisor = 10;
#else
inline constexpr int casedivisor = 1;
#endif

constexpr int scaledcases(int cases) { return cases / casedivisor; }

}  // namespace testsupport
