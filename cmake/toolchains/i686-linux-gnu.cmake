# Build for 32-bit x86 with Debian's cross compiler and the i386 multiarch
# libraries (libgtest-dev:i386, libgmp-dev:i386, libmpfr-dev:i386 after
# dpkg --add-architecture i386):
#   cmake -S . -B build-i686 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/i686-linux-gnu.cmake
# The programs run on an x86-64 host as they are.
set(cross_processor i686)
set(cross_triplet i686-linux-gnu)
set(cross_multiarch i386-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)

# The configure gives the compiler -msse2 -mfpmath=sse, so that doubles are
# computed in SSE2 registers as on x86-64 (cmake/arithmetic.cmake).
