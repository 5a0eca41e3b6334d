# zern_add_layer(<name> [PUBLIC <library>...] [PRIVATE <library>...])
#
# Makes the static library zern_<name> of the sources in the current folder.
function(zern_add_layer name)
  file(GLOB sources CONFIGURE_DEPENDS *.cpp)
  add_library(zern_${name} STATIC ${sources})
  target_include_directories(zern_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/include)
  target_compile_options(zern_${name} PRIVATE ${ZERN_WARNINGS})
  target_link_libraries(zern_${name} ${ARGN})
endfunction()

# zern_add_tests(<name> <library>...)
#
# Makes the program test_<name> of the sources in the current folder and registers its cases with CTest.
function(zern_add_tests name)
  file(GLOB sources CONFIGURE_DEPENDS *.cpp)
  add_executable(test_${name} ${sources})
  target_compile_options(test_${name} PRIVATE ${ZERN_WARNINGS})
  target_link_libraries(test_${name} PRIVATE ${ARGN} zern_test_support GTest::gmock_main)
  gtest_discover_tests(test_${name} TEST_PREFIX ${name}. DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
endfunction()
