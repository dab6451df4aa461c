# quorlix_library(name SOURCES ... DEPS ...): one library per folder.
function(quorlix_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# quorlix_test(name SOURCES ... DEPS ...): one GoogleTest binary per folder, run by CTest.
function(quorlix_test name)
  if(NOT QUORLIX_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  set_property(GLOBAL APPEND PROPERTY QUORLIX_NEEDS_HELPERS ${name})
  # GoogleTest's header is compiled once per binary, not once per test file.
  target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <string> <vector> <functional>)
  # Each binary runs once (in QUORLIX_TEST_SHARDS parts, run side by side), not once per
  # test case: starting a sanitizer binary costs more than most of its tests.
  foreach(shard RANGE 1 ${QUORLIX_TEST_SHARDS})
    math(EXPR index "${shard} - 1")
    set(test_name ${name})
    if(QUORLIX_TEST_SHARDS GREATER 1)
      set(test_name ${name}/${shard})
    endif()
    add_test(NAME ${test_name} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${test_name} PROPERTIES TIMEOUT 900
      ENVIRONMENT "GTEST_TOTAL_SHARDS=${QUORLIX_TEST_SHARDS};GTEST_SHARD_INDEX=${index}")
  endforeach()
endfunction()

# quorlix_gallery(SOURCES ... DEPS ...): a window folder's entries of the window gallery
# (testing/gallery), compiled into the gallery test.
function(quorlix_gallery)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  foreach(source IN LISTS ARG_SOURCES)
    set_property(GLOBAL APPEND PROPERTY QUORLIX_GALLERY_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/${source})
  endforeach()
  set_property(GLOBAL APPEND PROPERTY QUORLIX_GALLERY_DEPS ${ARG_DEPS})
endfunction()

# quorlix_printouts(SOURCES ...): a folder's tests of its printouts as PDF on every paper and
# margin (testing/PrintedPdf.h), compiled into the test of every printout (shell/), which
# links every folder and the Qt printing layer.
function(quorlix_printouts)
  cmake_parse_arguments(ARG "" "" "SOURCES" ${ARGN})
  foreach(source IN LISTS ARG_SOURCES)
    set_property(GLOBAL APPEND PROPERTY QUORLIX_PRINTOUT_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/${source})
  endforeach()
endfunction()

# quorlix_fuzzer(name SOURCES ... DEPS ... SEEDS dir): a libFuzzer target, built only when
# QUORLIX_FUZZ is on (with clang). CTest runs it for a short bounded time over the seeds;
# run it by hand for longer: build-fuzz/<folder>/<name> <corpus dir> <seeds dir>.
function(quorlix_fuzzer name)
  if(NOT QUORLIX_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "SEEDS" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_property(GLOBAL APPEND PROPERTY QUORLIX_NEEDS_HELPERS ${name})
  set(corpus ${CMAKE_CURRENT_BINARY_DIR}/${name}_corpus)
  file(MAKE_DIRECTORY ${corpus})
  add_test(NAME ${name} COMMAND ${name} -max_total_time=${QUORLIX_FUZZ_SECONDS} -timeout=10
                                -rss_limit_mb=4096 ${corpus} ${ARG_SEEDS})
endfunction()
