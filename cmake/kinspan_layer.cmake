# One static library per folder of src/, built from every .cc in it that is not a
# test; the folder's *_test.cc files form one test program, registered with ctest.
# Globbing keeps parallel work on separate folders from touching shared build files.
set(KINSPAN_LAYERS "" CACHE INTERNAL "")

# Seconds a unit test may take before ctest stops it and fails it by name:
# about ten times the slowest one's usual time under the sanitizers.
set(KINSPAN_UNIT_TEST_TIMEOUT 60)
if(KINSPAN_TSAN)
  # ThreadSanitizer runs the eight-thread batch about fifteen times slower.
  set(KINSPAN_UNIT_TEST_TIMEOUT 240)
endif()
# The leak checker of the sanitizer build reads its suppressions from one
# file; every unit test program runs with it.
set(KINSPAN_UNIT_TEST_ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp")

function(kinspan_layer name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${name}/*.cc)
  list(FILTER sources EXCLUDE REGEX "_test\\.cc$")
  if(sources)
    add_library(kinspan_${name} STATIC ${sources})
  else()
    add_library(kinspan_${name} INTERFACE)
  endif()
  get_target_property(type kinspan_${name} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(kinspan_${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    foreach(dep ${ARGN})
      target_link_libraries(kinspan_${name} INTERFACE kinspan_${dep})
    endforeach()
  else()
    target_include_directories(kinspan_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    foreach(dep ${ARGN})
      target_link_libraries(kinspan_${name} PUBLIC kinspan_${dep})
    endforeach()
  endif()
  set(KINSPAN_LAYERS ${KINSPAN_LAYERS} ${name} CACHE INTERNAL "")
endfunction()

# Test programs are added after tests/support exists, since every one links it.
function(kinspan_layer_tests)
  foreach(name ${KINSPAN_LAYERS})
    file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${name}/*_test.cc)
    if(tests)
      add_executable(${name}_tests ${tests})
      target_link_libraries(${name}_tests PRIVATE kinspan_${name} kinspan_test_support
                            GTest::gmock GTest::gtest_main)
      gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST
                           PROPERTIES LABELS unit TIMEOUT ${KINSPAN_UNIT_TEST_TIMEOUT}
                                      ENVIRONMENT ${KINSPAN_UNIT_TEST_ENVIRONMENT})
    endif()
  endforeach()
endfunction()
