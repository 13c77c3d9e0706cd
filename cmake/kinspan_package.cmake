# Installing and packaging the two programs:
#
#   cmake --install build --prefix P [--strip]
#       puts kinspan and kinspan-import in P/bin/ (stripped with --strip),
#       their manual pages in P/share/man/man1/, the README and LICENSE
#       in P/share/doc/kinspan/, and the sample database (samples/) in
#       P/share/kinspan/sample/FAMILY/
#   (cd build && cpack -G DEB)
#       builds kinspan_<version>-<release>_<arch>.deb of the same files, with
#       stripped binaries, and with Debian's copyright file, changelog and
#       lintian overrides in place of LICENSE
#
# Components keep each side's files off the other: "Licence" is left out of
# the package, and "Debian" is installed only into it.
include(GNUInstallDirs)

install(TARGETS kinspan RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET kinspan-import)
  install(TARGETS kinspan-import RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT Licence)

set(CPACK_PACKAGE_NAME kinspan)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Kinspan developers")
# A placeholder address: the project has no mailing list yet.
set(CPACK_PACKAGE_CONTACT "Kinspan developers <kinspan@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Reports of a person's whole family from a PAF 2.x database")
set(CPACK_PACKAGE_DESCRIPTION
    "Kinspan shows a person's relatives of every kind from a PAF 2.x\n"
    "genealogy database (NAME2.DAT, INDIV2.DAT, MARR2.DAT) in a text-mode\n"
    "interface and writes a report of them with an alphabetical index, also\n"
    "without a terminal (kinspan --rin N). kinspan-import turns a GEDCOM 5.5\n"
    "file into such a database.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_STRIP_FILES ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL Unspecified Debian)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
# dpkg-shlibdeps reads the libraries the binaries link (ncurses, cairo,
# freetype, the C and C++ runtimes) with the versions they need; without
# it, the same list by hand. The PDF font is no library, so it is named
# either way.
find_program(KINSPAN_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(KINSPAN_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
else()
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libgcc-s1, libncursesw6, libtinfo6, libcairo2, libfontconfig1, libfreetype6, fonts-dejavu-core")
endif()

# Files made when cmake runs (again whenever their source changes), so that
# installing needs no build step of its own: the manual pages and Debian's
# changelog compressed as Debian wants them (gzip -9n leaves out the name
# and time, so the same text gives the same bytes), and the licence in
# Debian's copyright format.
set(KINSPAN_INSTALL_FILES ${CMAKE_BINARY_DIR}/install-files)
file(MAKE_DIRECTORY ${KINSPAN_INSTALL_FILES})
find_program(KINSPAN_GZIP gzip)

# The compressed copy of `source` as `name`.gz, or `source` itself where
# there is no gzip.
function(kinspan_compressed source name result)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  if(NOT KINSPAN_GZIP)
    set(${result} ${source} PARENT_SCOPE)
    return()
  endif()
  execute_process(COMMAND ${KINSPAN_GZIP} -9n -c ${source}
                  OUTPUT_FILE ${KINSPAN_INSTALL_FILES}/${name}.gz RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip could not compress ${source}")
  endif()
  set(${result} ${KINSPAN_INSTALL_FILES}/${name}.gz PARENT_SCOPE)
endfunction()

foreach(page kinspan.1 kinspan-import.1)
  kinspan_compressed(${CMAKE_SOURCE_DIR}/man/${page} ${page} compressed)
  install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

configure_file(${CMAKE_SOURCE_DIR}/cmake/debian/changelog.in
               ${KINSPAN_INSTALL_FILES}/changelog.Debian @ONLY)
kinspan_compressed(${KINSPAN_INSTALL_FILES}/changelog.Debian changelog.Debian compressed)
install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT Debian EXCLUDE_FROM_ALL)
install(FILES ${CMAKE_SOURCE_DIR}/cmake/debian/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME kinspan
        COMPONENT Debian EXCLUDE_FROM_ALL)

# Debian's copyright format holds the licence text indented by one space,
# with "." for an empty line.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/LICENSE)
# The heading ("MIT License", which Debian calls Expat) and the copyright
# line have fields of their own there.
file(STRINGS ${CMAKE_SOURCE_DIR}/LICENSE licence_lines)
list(POP_FRONT licence_lines heading empty holders empty)
if(NOT heading STREQUAL "MIT License" OR NOT holders MATCHES "^Copyright \\(c\\) (.+)$")
  message(FATAL_ERROR "LICENSE does not begin with the MIT licence's heading and copyright line")
endif()
set(copyright
    "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
    "Upstream-Name: Kinspan\n"
    "\n"
    "Files: *\n"
    "Copyright: ${CMAKE_MATCH_1}\n"
    "License: Expat\n")
string(JOIN "" copyright ${copyright})
foreach(line IN LISTS licence_lines)
  if(line STREQUAL "")
    string(APPEND copyright " .\n")
  else()
    string(APPEND copyright " ${line}\n")
  endif()
endforeach()
file(WRITE ${KINSPAN_INSTALL_FILES}/copyright "${copyright}")
install(FILES ${KINSPAN_INSTALL_FILES}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR}
        COMPONENT Debian EXCLUDE_FROM_ALL)

include(CPack)
