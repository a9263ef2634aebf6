# Line coverage with gcc's --coverage, for scripts/coverage.sh (the preset
# "coverage"). The runtime writes its counts at a normal exit only, and the
# program ends through _exit and _Exit too (its last resorts, a signal): in
# this build every executable and module is linked with the calls of those
# two wrapped, and testsupport/gcovflush.cc writes the counts before it
# ends the process. Applies to the targets defined after this file.
option(QUANTELO_COVERAGE "Build with gcc's --coverage (scripts/coverage.sh)" OFF)
if(QUANTELO_COVERAGE)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    message(FATAL_ERROR "QUANTELO_COVERAGE needs g++ (gcov)")
  endif()
  add_compile_options(--coverage -O0)
  add_link_options(--coverage LINKER:--wrap=_exit LINKER:--wrap=_Exit)
  # An object library: its object goes into every link whatever the order
  # of the archives after it.
  add_library(gcovflush OBJECT ${PROJECT_SOURCE_DIR}/testsupport/gcovflush.cc)
  link_libraries(gcovflush)
endif()
