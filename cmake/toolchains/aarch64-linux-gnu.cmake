# Cross build for 64-bit ARM with Debian's cross compiler and the arm64
# multiarch libraries (libmpfr-dev:arm64, libgmp-dev:arm64,
# libgtest-dev:arm64 after dpkg --add-architecture arm64). The tests run
# under qemu-user:
#   cmake -S . -B build-aarch64 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/aarch64-linux-gnu.cmake
set(cross_processor aarch64)
set(cross_triplet aarch64-linux-gnu)
set(cross_multiarch aarch64-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)

# qemu finds the arm64 dynamic loader and C library where the multiarch
# packages put them (libc6:arm64, which libmpfr6:arm64 depends on), like
# every other arm64 library. Its -L /usr/aarch64-linux-gnu would give it
# the cross C library instead, but qemu 7.2 then hangs in a forked child,
# which the session tests need.
find_program(QEMU_AARCH64 qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${QEMU_AARCH64})
