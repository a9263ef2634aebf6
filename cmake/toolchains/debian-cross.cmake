# The settings that the cross builds share, included by each toolchain file
# after it sets:
#   cross_processor  CMAKE_SYSTEM_PROCESSOR of the target
#   cross_triplet    the GNU triplet of Debian's cross compiler
#                    (<triplet>-gcc, <triplet>-g++; its C library in /usr/<triplet>)
#   cross_multiarch  the folder of the target's multiarch libraries under /usr/lib
# Libraries, headers and packages are searched only among the target's:
# the multiarch folders and the cross C library, nothing of the host's.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${cross_processor})
set(CMAKE_C_COMPILER ${cross_triplet}-gcc)
set(CMAKE_CXX_COMPILER ${cross_triplet}-g++)

set(CMAKE_LIBRARY_ARCHITECTURE ${cross_multiarch})
set(CMAKE_FIND_ROOT_PATH /usr/${cross_triplet} /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
