# Shared build helpers.

# -Wdangling-pointer (on with -Wall) catches a reference bound to the temporary pair a yaml-cpp
# map iterator hands out (`const YAML::Node& v = it->second`): copy the node instead.
set(PLUMBLINE_WARNINGS -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)

function(plumbline_warnings target)
  target_compile_options(${target} PRIVATE ${PLUMBLINE_WARNINGS})
  if(PLUMBLINE_ASAN)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# plumbline_engine_lib(NAME SOURCES... [DEPS libs...])
# Creates pl_<NAME> from engine/<NAME>/src with public headers in engine/<NAME>/include.
function(plumbline_engine_lib name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(pl_${name} STATIC ${ARG_SOURCES})
  target_include_directories(pl_${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include)
  target_link_libraries(pl_${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  plumbline_warnings(pl_${name})
  if(PLUMBLINE_ASAN)
    target_link_options(pl_${name} INTERFACE -fsanitize=address,undefined)
  endif()
endfunction()

# plumbline_test(NAME SOURCES... LIBS libs... [LABELS l...])
# One GoogleTest binary registered with CTest; tests run with the asset dir as env.
function(plumbline_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    PLUMBLINE_ASSET_DIR="${PLUMBLINE_ASSET_DIR}"
    PLUMBLINE_BINARY_DIR="${CMAKE_BINARY_DIR}")
  plumbline_warnings(${name})
  include(GoogleTest)
  # A list of labels must reach the test property as one escaped value.
  string(REPLACE ";" "\\;" _labels "${ARG_LABELS}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${_labels}")
endfunction()

# plumbline_bench(NAME SOURCES... LIBS libs...)
function(plumbline_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
  target_compile_definitions(${name} PRIVATE
    PLUMBLINE_ASSET_DIR="${PLUMBLINE_ASSET_DIR}"
    PLUMBLINE_BINARY_DIR="${CMAKE_BINARY_DIR}")
  plumbline_warnings(${name})
endfunction()
