# Shared target settings for every Tiny Jobs target.

# Compiler settings every target gets: warnings, optional -Werror, optional sanitizers.
function(tj_target_defaults target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                           -Wold-style-cast -Wcast-align -Woverloaded-virtual)
  if(TJ_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(TJ_SANITIZE)
    target_compile_options(${target} PUBLIC -fsanitize=address,undefined -fno-omit-frame-pointer
                                            -fno-sanitize-recover=undefined)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
  if(TJ_FUZZ)  # clang: coverage for libFuzzer, with ASan and UBSan; fuzzers add the driver
    # clang 14 cannot emit UBSan's function-type check for coroutines ("Cannot represent a
    # difference across sections"); that one check is left out.
    target_compile_options(${target} PUBLIC -fsanitize=fuzzer-no-link,address,undefined
                                            -fno-sanitize=function -fno-omit-frame-pointer
                                            -fno-sanitize-recover=undefined)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
  if(TJ_THREAD_SANITIZE)
    target_compile_options(${target} PUBLIC -fsanitize=thread -fno-omit-frame-pointer)
    target_link_options(${target} PUBLIC -fsanitize=thread)
  endif()
endfunction()

# tj_library(NAME SOURCES ... DEPS ...): a static library whose headers are included by path
# from the repository root ("engine/core/GameObject.h").
function(tj_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  tj_target_defaults(${name})
endfunction()

# The headers every test parses (GoogleTest, fmt, JSON, the standard containers), compiled once
# for all test programs (GCC; a test whose macros differ from this one's, such as the ones that
# see SDL's _REENTRANT, quietly compiles without it).
function(tj_test_precompiled_headers target)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    return()
  endif()
  if(NOT TARGET tj_test_pch)
    file(WRITE ${PROJECT_BINARY_DIR}/tj_test_pch.cpp "// The precompiled headers of the tests.\n")
    add_library(tj_test_pch OBJECT ${PROJECT_BINARY_DIR}/tj_test_pch.cpp)
    target_link_libraries(tj_test_pch PRIVATE GTest::gtest GTest::gmock fmt::fmt
                                              nlohmann_json::nlohmann_json)
    tj_target_defaults(tj_test_pch)
    target_precompile_headers(tj_test_pch PRIVATE <gtest/gtest.h> <gmock/gmock.h>
                              <fmt/format.h> <nlohmann/json.hpp> <functional> <memory> <string>
                              <vector>)
  endif()
  target_precompile_headers(${target} REUSE_FROM tj_test_pch)
  set_target_properties(${target} PROPERTIES PCH_WARN_INVALID OFF)
endfunction()

# tj_test(NAME SOURCES ... DEPS ...): a GoogleTest executable registered with CTest.
function(tj_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  tj_target_defaults(${name})
  tj_test_precompiled_headers(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${ARG_LABELS}")
endfunction()

# tj_bench(NAME SOURCES ... DEPS ...): a Google Benchmark executable; also registered with CTest
# as a short smoke run (labelled "bench") so it keeps building and running.
function(tj_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  tj_target_defaults(${name})
  if(TJ_BUILD_TESTS)
    add_test(NAME ${name}.smoke COMMAND ${name} --benchmark_min_time=0.01)
    set_tests_properties(${name}.smoke PROPERTIES LABELS bench)
  endif()
endfunction()

# tj_fuzzer(NAME SOURCES ... DEPS ...): a libFuzzer program (TJ_FUZZ trees only); tools/fuzz runs
# it over its seed corpus in fuzz/corpus/NAME.
function(tj_fuzzer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  tj_target_defaults(${name})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  add_dependencies(fuzzers ${name})
endfunction()
