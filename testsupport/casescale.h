// How many of its random cases a slow test tries: all of them in the
// x86-64 build with the hardware's arithmetic; a tenth under
// AddressSanitizer, where each case costs ten times as much or more (also
// where only the code under test is instrumented: QUANTELO_SANITIZED), and in
// the MPFR and i686 builds, whose differentials show that they take the same
// steps as the x86-64 one on a tenth of its cases; a hundredth under an
// emulator (QUANTELO_EMULATED, set by the build of the tests where they run
// under one), where each case costs ten to twenty times as much and the
// same-bytes session compares thousands of calculations besides. So the
// builds side by side stay within test-all's time.
#pragma once

namespace testsupport {

#if defined(QUANTELO_EMULATED)
inline constexpr int casedivisor = 100;
#elif defined(__SANITIZE_ADDRESS__) || defined(QUANTELO_SANITIZED) || defined(QUANTELO_ARITHMETIC_MPFR) || \
    defined(__i386__)
inline constexpr int casedivisor = 10;
#else
inline constexpr int casedivisor = 1;
#endif

constexpr int scaledcases(int cases) { return cases / casedivisor; }

// How many of its random cases a test that is quick natively, under
// AddressSanitizer and with MPFR tries: a tenth under an emulator, where
// the same cases cost ten to twenty times as much.
#if defined(QUANTELO_EMULATED)
inline constexpr int emulateddivisor = 10;
#else
inline constexpr int emulateddivisor = 1;
#endif

constexpr int emulatedcases(int cases) { return cases / emulateddivisor; }

}  // namespace testsupport
