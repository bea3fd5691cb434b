# Helpers shared by every folder's CMakeLists.txt.

# Adds every immediate subfolder of the current folder that has a CMakeLists.txt,
# so a new module needs no edit of its parent.
function(cargohaul_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/*")
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}/${child}" AND EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt")
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# cargohaul_add_test(NAME name SOURCES a.cpp ... LIBS lib ... [LABELS label ...])
# One GoogleTest binary; each TEST becomes its own CTest entry, carrying the LABELS given.
function(cargohaul_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${T_NAME} PRIVATE
    CARGOHAUL_CONTENT_DIR="${CARGOHAUL_CONTENT_DIR}"
    CARGOHAUL_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data")
  set(properties "")
  if(T_LABELS)
    set(properties PROPERTIES LABELS "${T_LABELS}")
  endif()
  gtest_discover_tests(${T_NAME} DISCOVERY_MODE PRE_TEST WORKING_DIRECTORY "${CMAKE_BINARY_DIR}" ${properties})
endfunction()

# cargohaul_add_bench(NAME name SOURCES a.cpp ... LIBS lib ...)
# A Google Benchmark binary. Benchmarks print figures and never fail the build or CI.
function(cargohaul_add_bench)
  cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${B_NAME} ${B_SOURCES})
  target_link_libraries(${B_NAME} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# cargohaul_add_fuzz(NAME name SOURCES entry.cpp ... LIBS lib ...)
# A libFuzzer entry point (LLVMFuzzerTestOneInput) with its seeds in tests/fuzz/corpus/<name>/.
# In a fuzz build (CARGOHAUL_FUZZ, clang) it becomes the fuzzer fuzz_<name> (scripts/fuzz runs
# it); in every other build the same entry is linked with a small replay driver and a CTest
# feeds it each file of the corpus, so seeds and every input that once failed stay fixed.
function(cargohaul_add_fuzz)
  cmake_parse_arguments(F "" "NAME" "SOURCES;LIBS" ${ARGN})
  set(corpus "${CMAKE_SOURCE_DIR}/tests/fuzz/corpus/${F_NAME}")
  if(CARGOHAUL_FUZZ)
    add_executable(fuzz_${F_NAME} ${F_SOURCES})
    target_link_options(fuzz_${F_NAME} PRIVATE -fsanitize=fuzzer)
    set(target fuzz_${F_NAME})
  else()
    add_executable(fuzz_${F_NAME}_replay ${F_SOURCES} "${CMAKE_SOURCE_DIR}/tests/fuzz/FuzzReplay.cpp")
    add_test(NAME fuzz.${F_NAME} COMMAND fuzz_${F_NAME}_replay "${corpus}")
    set(target fuzz_${F_NAME}_replay)
  endif()
  target_link_libraries(${target} PRIVATE ${F_LIBS})
  target_compile_definitions(${target} PRIVATE CARGOHAUL_CONTENT_DIR="${CARGOHAUL_CONTENT_DIR}")
endfunction()
