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
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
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
  set(corpus ${CMAKE_CURRENT_BINARY_DIR}/${name}_corpus)
  file(MAKE_DIRECTORY ${corpus})
  add_test(NAME ${name} COMMAND ${name} -max_total_time=${QUORLIX_FUZZ_SECONDS} -timeout=10
                                -rss_limit_mb=4096 ${corpus} ${ARG_SEEDS})
endfunction()
