# Helpers that keep each library's CMake file short: sources are picked up from the
# folder, and the link list (the layering) is written once per target.

# qv_unity_build(<target>): compile the target's sources in batches of QV_UNITY_BATCH_SIZE
# (QV_UNITY_BUILD).
function(qv_unity_build target)
  if(QV_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON
                          UNITY_BUILD_BATCH_SIZE ${QV_UNITY_BATCH_SIZE})
    # GCC warns about a class with a member of an anonymous-namespace type unless the class
    # is defined in the main file; in a batch no source is the main file: a false alarm.
    target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
  endif()
endfunction()

# qv_add_library(<name> DIRS <dir>... [LIBS <lib>...])
# One static library from the .cpp files in the given folders (not recursive).
function(qv_add_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;LIBS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB found CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp"
                                      "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.c")
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    # A folder whose sources have not been written yet still gives a linkable target.
    set(sources "${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp")
    file(WRITE "${sources}" "// no sources yet\n")
  endif()
  add_library(${name} STATIC ${sources})
  qv_unity_build(${name})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  if(ARG_LIBS)
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  endif()
endfunction()

# qv_test_compile_options(<target>): the optimisation of test sources (QV_TEST_OPTIMIZATION),
# for test executables and the precompiled header they share alike.
function(qv_test_compile_options target)
  # The toolkit's flags bring -pthread (it defines _REENTRANT); every test unit and the
  # shared header are compiled with it, so units of GUI tests can use that header too.
  target_compile_options(${target} PRIVATE -pthread)
  if(CMAKE_BUILD_TYPE STREQUAL "Release" AND QV_TEST_OPTIMIZATION)
    separate_arguments(flags UNIX_COMMAND "${QV_TEST_OPTIMIZATION}")
    target_compile_options(${target} PRIVATE ${flags})
  endif()
endfunction()

# qv_add_test(<name> DIRS <dir>... LIBS <lib>... [GUI])
# One GoogleTest executable from the .cpp files in the given test folders; its cases
# are registered with CTest. GUI tests get the label "gui" and need a display. They share
# one X server (its pointer, grabs, focus and stacking), so they never run at the same
# time as each other; they do run beside the unit tests.
function(qv_add_test name)
  cmake_parse_arguments(ARG "GUI" "" "DIRS;LIBS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB found CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  qv_unity_build(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} qv_test_support GTest::gmock GTest::gtest_main)
  # GoogleTest's headers cost about two seconds in every test unit: they are compiled once
  # into the precompiled header of qv_test_pch and shared by every test target.
  qv_test_compile_options(${name})
  if(QV_TEST_PCH)
    target_precompile_headers(${name} REUSE_FROM qv_test_pch)
  endif()
  target_compile_definitions(${name} PRIVATE
    QV_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
    QV_BINARY_DIR="${PROJECT_BINARY_DIR}")
  if(ARG_GUI)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
                         PROPERTIES LABELS gui RESOURCE_LOCK qv_x_display)
  else()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES LABELS unit)
  endif()
endfunction()

# qv_add_bench(<name> SOURCES <file>... LIBS <lib>...)
# A Google Benchmark executable, run by hand only. Benchmarks are not part of the default
# build, so that the tests never wait for them: the target "benchmarks" builds them all
# (./test.sh builds it after the tests, so that they never rot).
function(qv_add_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} EXCLUDE_FROM_ALL ${ARG_SOURCES})
  add_dependencies(benchmarks ${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
  # The helpers every benchmark shares (bench_support.h, ...) sit at the top of bench/.
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/bench")
endfunction()

# qv_add_fuzz(<name> SOURCES <file>... LIBS <lib>...)
# A fuzz target: a file defining LLVMFuzzerTestOneInput (in fuzz/<room>/), with its seed
# corpus in fuzz/corpus/<name>. Always built as the test <name>_replay, which feeds every file of
# the corpus to the target (so ./test.sh replays the corpora); with QV_FUZZ (clang only)
# also as the libFuzzer executable <name>, run by scripts/fuzz.sh.
function(qv_add_fuzz name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  qv_add_test(${name}_replay DIRS replay LIBS ${ARG_LIBS})
  target_sources(${name}_replay PRIVATE ${ARG_SOURCES})
  # The helpers the targets share (reader_fuzz_support.h) sit at the top of fuzz/.
  target_include_directories(${name}_replay PRIVATE "${PROJECT_SOURCE_DIR}/fuzz")
  target_compile_definitions(${name}_replay PRIVATE
    QV_FUZZ_CORPUS_DIR="${PROJECT_SOURCE_DIR}/fuzz/corpus/${name}"
    QV_FUZZ_REPLAY_SUITE=${name}_replay)
  if(QV_FUZZ)
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/fuzz")
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  endif()
endfunction()
