# The backend of the extended arithmetic (console/realarith.h):
#   native  long double, where it is the 80-bit extended format and doubles
#           are evaluated in double (x86-64; i686 with -msse2 -mfpmath=sse)
#   mpfr    GNU MPFR emulating that format, on every other machine
# The default is native where it is exact; -DQUANTELO_ARITHMETIC=mpfr forces
# the emulation, for instance to test it on x86-64.
include(CheckCXXSourceCompiles)
check_cxx_source_compiles([[
#include <cfloat>
#include <limits>
static_assert(std::numeric_limits<long double>::digits == 64 &&
              std::numeric_limits<long double>::max_exponent == 16384 &&
              FLT_EVAL_METHOD == 0);
int main() { return 0; }
]] QUANTELO_HAS_X87_EXTENDED)
if(QUANTELO_HAS_X87_EXTENDED)
  set(arithmetic_default native)
else()
  set(arithmetic_default mpfr)
endif()
set(QUANTELO_ARITHMETIC ${arithmetic_default} CACHE STRING "Backend of the extended arithmetic: native or mpfr")
set_property(CACHE QUANTELO_ARITHMETIC PROPERTY STRINGS native mpfr)
if(NOT QUANTELO_ARITHMETIC MATCHES "^(native|mpfr)$")
  message(FATAL_ERROR "QUANTELO_ARITHMETIC must be native or mpfr, not ${QUANTELO_ARITHMETIC}")
endif()
if(QUANTELO_ARITHMETIC STREQUAL "native" AND NOT QUANTELO_HAS_X87_EXTENDED)
  message(FATAL_ERROR "QUANTELO_ARITHMETIC=native needs long double in the x87 extended format")
endif()

# GNU MPFR and GMP, when found: the mpfr backend needs them, and on a native
# machine the comparison of the two backends uses them as well. With the
# static runtime they are linked into the program too: each operation then
# reaches MPFR's thread-local flags and exponent range directly rather than
# through the dynamic linker, which makes a partial payment rule over a full
# series about 12 per cent faster, and no library is loaded at start-up.
# Only the mpfr backend links them so: elsewhere they serve the comparison
# test alone, and a static GMP built without position-independent code (as
# on i386) would put text relocations into it.
find_path(MPFR_INCLUDE_DIR mpfr.h)
if(QUANTELO_STATIC_RUNTIME AND QUANTELO_ARITHMETIC STREQUAL "mpfr")
  find_library(MPFR_LIBRARY NAMES libmpfr.a mpfr)
  find_library(GMP_LIBRARY NAMES libgmp.a gmp)
else()
  find_library(MPFR_SHARED_LIBRARY mpfr)
  find_library(GMP_SHARED_LIBRARY gmp)
  set(MPFR_LIBRARY ${MPFR_SHARED_LIBRARY})
  set(GMP_LIBRARY ${GMP_SHARED_LIBRARY})
endif()
if(MPFR_INCLUDE_DIR AND MPFR_LIBRARY AND GMP_LIBRARY)
  add_library(quantelo_mpfr INTERFACE IMPORTED)
  target_include_directories(quantelo_mpfr INTERFACE ${MPFR_INCLUDE_DIR})
  target_link_libraries(quantelo_mpfr INTERFACE ${MPFR_LIBRARY} ${GMP_LIBRARY})
elseif(QUANTELO_ARITHMETIC STREQUAL "mpfr")
  message(FATAL_ERROR "QUANTELO_ARITHMETIC=mpfr needs GNU MPFR (Debian: libmpfr-dev)")
endif()
message(STATUS "Extended arithmetic: ${QUANTELO_ARITHMETIC}")
