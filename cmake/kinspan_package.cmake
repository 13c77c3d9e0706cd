# Installing and packaging the two programs:
#
#   cmake --install build --prefix P     puts kinspan and kinspan-import in P/bin/
#   (cd build && cpack -G DEB)           builds kinspan_<version>_<arch>.deb
include(GNUInstallDirs)

install(TARGETS kinspan RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET kinspan-import)
  install(TARGETS kinspan-import RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME kinspan)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Kinspan developers")
set(CPACK_PACKAGE_CONTACT "Kinspan developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Reports of a person's whole family from a PAF 2.x database")
set(CPACK_PACKAGE_DESCRIPTION
    "Kinspan shows a person's relatives of every kind from a PAF 2.x genealogy database\n"
    "(NAME2.DAT, INDIV2.DAT, MARR2.DAT) in a text-mode interface and writes a report of\n"
    "them with an alphabetical index, also without a terminal (kinspan --rin N).\n"
    "kinspan-import turns a GEDCOM 5.5 file into such a database.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Kinspan developers")
# dpkg-shlibdeps reads the libraries the binaries link (ncurses, the C and
# C++ runtimes) with the versions they need; without it, the same list by
# hand.
find_program(KINSPAN_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(KINSPAN_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libgcc-s1, libncursesw6, libtinfo6")
endif()

include(CPack)
