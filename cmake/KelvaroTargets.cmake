# Shared target helpers: our own code builds with warnings as errors.
function(kelvaro_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror
    -Wno-missing-field-initializers)
  # GCC 12 reports impossible overlaps and overreads inside std::string and std::equal at -O3
  # (its bugs 105329 and 105651).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-restrict -Wno-stringop-overread)
    # GCC spares a file's own anonymous types only in the file it compiles; a unity batch
    # includes each file, so every test fixture in an anonymous namespace would be reported.
    if(CMAKE_UNITY_BUILD)
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()

# Test code (not the game it tests) builds at a lighter optimization in Release: most of a test
# file's build time is the optimizer working through assertion macros. The game's own libraries
# and the executable the script tests play stay at the build type's flags.
set(KELVARO_TEST_OPT "-O1" CACHE STRING "Optimization flag for test sources in optimized builds")
option(KELVARO_UNITY_TESTS "Build test executables in unity batches too (with CMAKE_UNITY_BUILD)" ON)
option(KELVARO_PCH_TESTS "Precompile the headers every test reads (GoogleTest, glm, the standard library)" OFF)
function(kelvaro_test_code target)
  target_compile_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:${KELVARO_TEST_OPT}>)
  if(NOT KELVARO_UNITY_TESTS)
    set_target_properties(${target} PROPERTIES UNITY_BUILD OFF)
  endif()
  # One header image for every test target (the first one, the engine's test support, makes it).
  if(KELVARO_PCH_TESTS)
    if(TARGET kelvaro_engine_testing AND NOT target STREQUAL "kelvaro_engine_testing")
      target_precompile_headers(${target} REUSE_FROM kelvaro_engine_testing)
    else()
      target_precompile_headers(${target} PRIVATE <gtest/gtest.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp>
        <functional> <map> <memory> <string> <vector>)
    endif()
  endif()
endfunction()

# A library made of every source below DIR (files added by anyone are picked up on the next configure).
function(kelvaro_library target dir)
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(_srcs)
    add_library(${target} STATIC ${_srcs})
    set(_scope PUBLIC)
  else()
    add_library(${target} INTERFACE)
    set(_scope INTERFACE)
  endif()
  target_include_directories(${target} ${_scope} ${PROJECT_SOURCE_DIR})
  if(_srcs)
    kelvaro_warnings(${target})
  endif()
  set(KELVARO_LAST_SCOPE ${_scope} PARENT_SCOPE)
endfunction()

# One test executable per source folder: tests/<folder>/*.cpp.
function(kelvaro_test_folder folder)
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT _srcs)
    return()
  endif()
  set(_t kelvaro_tests_${folder})
  add_executable(${_t} ${_srcs})
  kelvaro_warnings(${_t})
  kelvaro_test_code(${_t})
  target_link_libraries(${_t} PRIVATE kelvaro_engine_testing ${ARGN} GTest::gtest GTest::gtest_main)
  add_test(NAME ${folder} COMMAND ${_t} --gtest_brief=1)
  set_tests_properties(${folder} PROPERTIES ENVIRONMENT
    "KELVARO_SOURCE_DIR=${PROJECT_SOURCE_DIR};KELVARO_BINARY_DIR=${PROJECT_BINARY_DIR};SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endfunction()
