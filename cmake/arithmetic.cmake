# How the compiler evaluates doubles. The arithmetic rounds every double
# operation to double (console/realarith.h insists on FLT_EVAL_METHOD 0).
# The x87 unit of 32-bit x86, where Debian's i386 compiler computes doubles,
# would carry a 64-bit significand through every intermediate result
# (FLT_EVAL_METHOD 2), and some results would round differently; there the
# doubles go to the SSE2 unit (-msse2 -mfpmath=sse), as on x86-64. A
# compiler that takes neither stops the configure here.
include(CheckCXXSourceCompiles)
set(double_in_double [[
#include <cfloat>
static_assert(FLT_EVAL_METHOD == 0, "doubles evaluated with excess precision");
int main() { return 0; }
]])
check_cxx_source_compiles("${double_in_double}" QUANTELO_DOUBLE_IN_DOUBLE)
if(NOT QUANTELO_DOUBLE_IN_DOUBLE)
  set(CMAKE_REQUIRED_FLAGS "-msse2 -mfpmath=sse")
  check_cxx_source_compiles("${double_in_double}" QUANTELO_DOUBLE_IN_SSE2)
  if(NOT QUANTELO_DOUBLE_IN_SSE2)
    # Checked again at the next configure, with the flags it is given.
    unset(QUANTELO_DOUBLE_IN_DOUBLE CACHE)
    unset(QUANTELO_DOUBLE_IN_SSE2 CACHE)
    message(FATAL_ERROR
      "This compiler evaluates double arithmetic with excess precision "
      "(FLT_EVAL_METHOD is not 0), and it does not take -msse2 -mfpmath=sse, "
      "which make x86 compute doubles in SSE2 registers. Configure again with "
      "CMAKE_CXX_FLAGS that make it round every double operation to double, "
      "or with a compiler for a target whose doubles are computed in double "
      "(x86-64, aarch64).")
  endif()
  message(STATUS "Doubles are evaluated in SSE2 registers: -msse2 -mfpmath=sse")
  add_compile_options(-msse2 -mfpmath=sse)
  # The check below sees the same flags as the build (CMAKE_REQUIRED_FLAGS).
endif()

# The backend of the extended arithmetic (console/realarith.h):
#   native  long double, where it is the 80-bit extended format and doubles
#           are evaluated in double (x86-64; i686 with SSE2 doubles)
#   mpfr    GNU MPFR emulating that format, on every other machine
#   auto    (the default) native where it is exact, mpfr elsewhere
# -DQUANTELO_ARITHMETIC=mpfr forces the emulation, for instance to test it
# on x86-64. The presets (CMakePresets.json) each give their choice, auto
# included, so that a build directory configured once with another one does
# not keep it.
check_cxx_source_compiles([[
#include <cfloat>
#include <limits>
static_assert(std::numeric_limits<long double>::digits == 64 &&
              std::numeric_limits<long double>::max_exponent == 16384 &&
              FLT_EVAL_METHOD == 0);
int main() { return 0; }
]] QUANTELO_HAS_X87_EXTENDED)
unset(CMAKE_REQUIRED_FLAGS)
set(QUANTELO_ARITHMETIC auto CACHE STRING "Backend of the extended arithmetic: auto, native or mpfr")
set_property(CACHE QUANTELO_ARITHMETIC PROPERTY STRINGS auto native mpfr)
if(NOT QUANTELO_ARITHMETIC MATCHES "^(auto|native|mpfr)$")
  message(FATAL_ERROR "QUANTELO_ARITHMETIC must be auto, native or mpfr, not ${QUANTELO_ARITHMETIC}")
endif()
if(QUANTELO_ARITHMETIC STREQUAL "native" AND NOT QUANTELO_HAS_X87_EXTENDED)
  message(FATAL_ERROR "QUANTELO_ARITHMETIC=native needs long double in the x87 extended format")
endif()
# The rest of the build sees the backend chosen, native or mpfr: this
# variable hides the cache entry "auto" from here on.
if(QUANTELO_ARITHMETIC STREQUAL "auto")
  if(QUANTELO_HAS_X87_EXTENDED)
    set(QUANTELO_ARITHMETIC native)
  else()
    set(QUANTELO_ARITHMETIC mpfr)
  endif()
endif()
message(STATUS "Extended arithmetic: ${QUANTELO_ARITHMETIC}")
