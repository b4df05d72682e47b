# Helpers that keep every module's CMakeLists short and alike.

set(AQUARIUM_WARNINGS -Wall -Wextra -Wpedantic -Werror)

# aquarium_module(NAME SOURCES... DEPS ...): a static library for one module.
# Components register themselves from static initialisers, so executables link
# modules whole (see aquarium_link_modules).
function(aquarium_module name)
  cmake_parse_arguments(M "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${M_SOURCES})
  set_target_properties(${name} PROPERTIES AQUARIUM_MODULE TRUE)
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${AQUARIUM_WARNINGS})
  # Every edge to one of our modules links it whole; CMake refuses to mix the two kinds.
  foreach(dep ${M_DEPS})
    if(TARGET ${dep})
      get_target_property(is_module ${dep} AQUARIUM_MODULE)
    else()
      set(is_module FALSE)
    endif()
    if(is_module)
      target_link_libraries(${name} PUBLIC "$<LINK_LIBRARY:WHOLE_ARCHIVE,${dep}>")
    else()
      target_link_libraries(${name} PUBLIC ${dep})
    endif()
  endforeach()
endfunction()

# Links modules so that no self-registering object file is dropped.
function(aquarium_link_modules target)
  foreach(m ${ARGN})
    target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${m}>")
  endforeach()
endfunction()

# aquarium_test(NAME SOURCES... MODULES ...): one GoogleTest executable run by CTest.
function(aquarium_test name)
  cmake_parse_arguments(T "" "" "SOURCES;MODULES;DEPS;LABELS" ${ARGN})
  if(NOT T_LABELS)
    set(T_LABELS unit)  # the sanitizer pass runs every "unit" test
  endif()
  add_executable(${name} ${T_SOURCES})
  target_compile_options(${name} PRIVATE ${AQUARIUM_WARNINGS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  aquarium_link_modules(${name} ${T_MODULES})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main ${T_DEPS})
  target_compile_definitions(${name} PRIVATE
    AQUARIUM_ASSET_DIR="${CMAKE_SOURCE_DIR}/assets"
    AQUARIUM_TEST_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures"
    AQUARIUM_BINARY_DIR="${CMAKE_BINARY_DIR}")
  # A ';' inside one ENVIRONMENT value would split the property list: set the two apart.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen"
               ENVIRONMENT_MODIFICATION "SDL_AUDIODRIVER=set:dummy"
               LABELS "${T_LABELS}")
endfunction()

# aquarium_bench(NAME SOURCES... MODULES ...): a Google Benchmark executable.
function(aquarium_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;MODULES;DEPS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_compile_options(${name} PRIVATE ${AQUARIUM_WARNINGS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  aquarium_link_modules(${name} ${B_MODULES})
  target_link_libraries(${name} PRIVATE benchmark::benchmark ${B_DEPS})
  target_compile_definitions(${name} PRIVATE AQUARIUM_ASSET_DIR="${CMAKE_SOURCE_DIR}/assets")
endfunction()
