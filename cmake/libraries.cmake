# The libraries of the system that parts of the build use, each looked up
# once here and made an imported target, defined only where its header and
# its library are both found:
#   quantelo_gmp    GMP (Debian: libgmp-dev)
#   quantelo_gmpxx  GMP's C++ classes, with quantelo_gmp; the exact model of
#                   the tests (testsupport/exactmodel) works on its rationals
#   quantelo_mpfr   GNU MPFR (Debian: libmpfr-dev), with quantelo_gmp; pow,
#                   exp and log of every build, the mpfr backend of the
#                   arithmetic, and the comparison of the two backends
# MPFR and GMP are needed by every build: without them the configure stops.
# They are linked as shared libraries. QUANTELO_STATIC_MPFR links their
# static archives instead, MPFR and GMP then being part of the program;
# the package's copyright file names them and their licence
# (packaging/package.cmake). A static GMP built without position-independent
# code (as on i386) puts text relocations into a program.
option(QUANTELO_STATIC_MPFR "Link GNU MPFR and GMP statically" OFF)

# quantelo_import(<target> <library> <header> [<imported target it needs>...])
# The static and the shared library have cache entries of their own, so that
# turning QUANTELO_STATIC_MPFR on or off takes effect at the next configure.
function(quantelo_import target library header)
  string(TOUPPER "${library}" name)
  if(QUANTELO_STATIC_MPFR)
    set(location ${name}_STATIC_LIBRARY)
    set(names lib${library}.a)
  else()
    set(location ${name}_LIBRARY)
    set(names ${library})
  endif()
  find_path(${name}_INCLUDE_DIR ${header})
  find_library(${location} NAMES ${names})
  if(NOT ${name}_INCLUDE_DIR OR NOT ${location})
    return()
  endif()
  foreach(needed IN LISTS ARGN)
    if(NOT TARGET ${needed})
      return()
    endif()
  endforeach()
  add_library(${target} UNKNOWN IMPORTED)
  set_target_properties(${target} PROPERTIES
    IMPORTED_LOCATION "${${location}}"
    INTERFACE_INCLUDE_DIRECTORIES "${${name}_INCLUDE_DIR}"
    INTERFACE_LINK_LIBRARIES "${ARGN}")
endfunction()

quantelo_import(quantelo_gmp gmp gmp.h)
quantelo_import(quantelo_gmpxx gmpxx gmpxx.h quantelo_gmp)
quantelo_import(quantelo_mpfr mpfr mpfr.h quantelo_gmp)

if(NOT TARGET quantelo_mpfr)
  message(FATAL_ERROR "GNU MPFR and GMP are needed (Debian: libmpfr-dev; scripts/setup --build)")
endif()
