# Finding the libraries the build needs. Where one is missing, CMake stops
# with the Debian package that provides it, so that one apt-get line is
# the fix; ./run and ./check install them all (tools/install-packages).

# Stops the configuration: `what` was not found, and the Debian
# `package` (a list in one string) has it.
function(kinspan_missing what package)
  message(FATAL_ERROR
          "${what} was not found. On Debian or Ubuntu, install it with\n"
          "    sudo apt-get install ${package}\n"
          "(./run installs what the programs need, ./check what the tests need besides.)")
endfunction()

# find_package(name ARGN), stopping with `package` where it is not found.
# A macro, so that the variables it sets reach the caller.
macro(kinspan_find_package name what package)
  find_package(${name} ${ARGN})
  if(NOT ${name}_FOUND)
    kinspan_missing("${what}" ${package})
  endif()
endmacro()

# pkg_check_modules(prefix IMPORTED_TARGET ARGN), stopping with `package`
# where a module is not found.
macro(kinspan_check_modules prefix what package)
  pkg_check_modules(${prefix} IMPORTED_TARGET ${ARGN})
  if(NOT ${prefix}_FOUND)
    string(JOIN " " _kinspan_modules ${ARGN})
    kinspan_missing("${what} (the pkg-config modules ${_kinspan_modules})" ${package})
  endif()
endmacro()
