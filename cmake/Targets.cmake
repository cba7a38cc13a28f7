# Helpers every subsystem uses, so each folder's CMakeLists stays a few lines.
include(GoogleTest)

set(WS_FUZZ_SECONDS 5 CACHE STRING "Seconds each fuzz target runs under CTest")
set(WS_CAN_FUZZ OFF)
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(WS_CAN_FUZZ ON)
endif()

# ws_library(<name> DIRS <source dirs...> [DEPS <libs...>])
# A static library from every .cpp under the given folders; include/ is public.
function(ws_library name)
  cmake_parse_arguments(A "" "" "DIRS;DEPS;PRIVATE_DEPS" ${ARGN})
  set(srcs)
  foreach(d ${A_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.cpp)
    list(APPEND srcs ${found})
  endforeach()
  if(NOT srcs)  # headers only, so far
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR}/include)
    target_link_libraries(${name} INTERFACE ${A_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include
                                     PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_DEPS} PRIVATE ${A_PRIVATE_DEPS})
endfunction()

# ws_tests(<name> LABEL <label> DEPS <libs...>)
# One GoogleTest program from tests/*.cpp, each case registered with CTest.
function(ws_tests name)
  cmake_parse_arguments(A "" "LABEL" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs} ${CMAKE_SOURCE_DIR}/cmake/test_scratch_dir.cpp)
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE WS_DATA_DIR="${WS_DATA_DIR}"
                                             WS_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${name} PROPERTIES LABELS ${A_LABEL} DISCOVERY_TIMEOUT 60)
endfunction()

# ws_bench(<name> SOURCES <files...> DEPS <libs...>): built, never run by CTest.
function(ws_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT WS_BENCHMARKS)
    return()
  endif()
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${A_DEPS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${name} PRIVATE WS_DATA_DIR="${WS_DATA_DIR}")
endfunction()

# ws_fuzz(<name> SOURCE <file> DEPS <libs...> [CORPUS <dir>])
# A libFuzzer target (clang only), run by CTest for WS_FUZZ_SECONDS under the fuzz label.
function(ws_fuzz name)
  cmake_parse_arguments(A "" "SOURCE;CORPUS" "DEPS" ${ARGN})
  if(NOT WS_CAN_FUZZ)
    return()
  endif()
  add_executable(${name} ${A_SOURCE})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${A_DEPS})
  # New inputs go to a scratch folder in the build tree; seeds are read only.
  set(scratch ${CMAKE_BINARY_DIR}/fuzz-corpus/${name})
  file(MAKE_DIRECTORY ${scratch})
  set(corpus ${scratch})
  if(A_CORPUS)
    list(APPEND corpus ${A_CORPUS})
  endif()
  add_test(NAME fuzz.${name}
           COMMAND ${name} -max_total_time=${WS_FUZZ_SECONDS} -rss_limit_mb=1024 -malloc_limit_mb=512 ${corpus})
  set_tests_properties(fuzz.${name} PROPERTIES LABELS fuzz TIMEOUT 120)
endfunction()

# ws_fuzz_dir(DEPS <libs...>): one fuzz target per fuzz/<name>.cpp, seeded from
# fuzz/corpus/<name>/ when that folder exists.
function(ws_fuzz_dir)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/*.cpp)
  foreach(src ${srcs})
    get_filename_component(name ${src} NAME_WE)
    set(seeds)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus/${name})
      set(seeds CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus/${name})
    endif()
    ws_fuzz(${name} SOURCE ${src} DEPS ${A_DEPS} ${seeds})
  endforeach()
endfunction()

# ws_bench_dir(<prefix> DEPS <libs...>): one benchmark program per bench/<name>.cpp,
# called <prefix>_<name>.
function(ws_bench_dir prefix)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/bench/*.cpp)
  foreach(src ${srcs})
    get_filename_component(name ${src} NAME_WE)
    ws_bench(${prefix}_${name} SOURCES ${src} DEPS ${A_DEPS})
  endforeach()
endfunction()
