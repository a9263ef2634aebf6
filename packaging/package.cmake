# The Debian package, made from a Release build (the preset "release"):
#   cmake --preset release && cmake --build --preset release
#   (cd build-release && cpack -G DEB)
# gives quantelo_1.0-1_<architecture>.deb. It holds what the "program"
# install component holds (the calculator, its manual page, the copyright
# file below) and the "debian" component (the package's changelog, which
# only the package installs); the tests and benchmarks install nothing.

# Debian's machine-readable copyright file, its licence text taken from
# LICENSE (a blank line in a field is written " .").
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
string(FIND "${license}" "Permission is hereby granted" start)
string(SUBSTRING "${license}" ${start} -1 license)
string(STRIP "${license}" license)
string(REPLACE "\n\n" "\n.\n" license "${license}")
string(REPLACE "\n" "\n " license "${license}")
# A program linked with the static archives of GNU MPFR (every build uses it)
# and GMP (QUANTELO_STATIC_MPFR) holds their code: the file then says so and
# gives their copyright and licence. Linked shared, as by default, they are
# dependencies of the package with copyright files of their own.
set(embedded "")
set(libraries "")
if(QUANTELO_STATIC_MPFR)
  set(embedded "Comment: usr/bin/quantelo has two libraries linked into it:
 .
 The GNU MPFR Library, copyright Free Software Foundation, Inc., licensed
 under the GNU Lesser General Public License, version 3 or (at your option)
 any later version (LGPL-3+).
 .
 The GNU Multiple Precision Arithmetic Library (GNU MP), copyright Free
 Software Foundation, Inc., licensed under the GNU Lesser General Public
 License, version 3 or any later version (LGPL-3+), or the GNU General
 Public License, version 2 or any later version (GPL-2+).
")
  set(libraries "
License: LGPL-3+
 These libraries are free software; you can redistribute them and/or modify
 them under the terms of the GNU Lesser General Public License as published
 by the Free Software Foundation; either version 3 of the License, or (at
 your option) any later version.
 .
 On Debian systems, the complete text of the GNU Lesser General Public
 License version 3 is in /usr/share/common-licenses/LGPL-3, and that of the
 GNU General Public License version 2 in /usr/share/common-licenses/GPL-2.
")
endif()
file(WRITE ${PROJECT_BINARY_DIR}/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: quantelo
${embedded}
Files: *
Copyright: 2026 the QUANTELO developers
License: Expat
 ${license}
${libraries}")
install(FILES ${PROJECT_BINARY_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR}
        COMPONENT program)

# The package's own changelog, compressed like the manual page.
quantelo_install_compressed(debianchangelog ${CMAKE_CURRENT_LIST_DIR}/changelog.Debian
                            ${CMAKE_INSTALL_DOCDIR} debian EXCLUDE_FROM_ALL)

set(CPACK_PACKAGE_NAME quantelo)
set(CPACK_PACKAGE_VENDOR "the QUANTELO developers")
set(CPACK_PACKAGE_CONTACT "QUANTELO developers <developers@quantelo.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "menu-driven calculator for business-finance arithmetic")
set(CPACK_PACKAGE_DESCRIPTION
    "QUANTELO is an interactive calculator used at a terminal that
understands ANSI control sequences. It works out exact and ordinary simple
interest, the present value of a debt, and the sum due on a debt paid off
in part by the merchant's rule and by the United States rule, from values
typed one per line or read from data files.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
# Only the program's own files, whatever else a build may install.
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};program;/"
                                 "${PROJECT_BINARY_DIR};${PROJECT_NAME};debian;/")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # name_version-release_architecture.deb
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
# The architecture is dpkg's (dpkg --print-architecture), the default.
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The dependencies are the shared libraries the program links (dpkg-shlibdeps
# from dpkg-dev); with the C++ runtime linked in, that is the C library.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
