# Helpers that keep every module's CMakeLists short and alike.

set(AQUARIUM_WARNINGS -Wall -Wextra -Wpedantic)
# GCC 12 warns of overlapping copies inside std::string's own code wherever a short literal is
# put in front of a string and -O3 inlines it (GCC bug 105329): the warning says
# nothing about our code, so it is switched off for that compiler only.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND AQUARIUM_WARNINGS -Wno-restrict)
endif()
if(AQUARIUM_WERROR)
  list(APPEND AQUARIUM_WARNINGS -Werror)
endif()

# aquarium_module(NAME SOURCES... DEPS ...): a static library for one module.
# Components register themselves from static initialisers, so executables link every module
# whole, and exactly once (a whole archive seen twice defines everything twice). Modules
# therefore do not link each other: they record their module dependencies, pass on the external
# libraries those need, and aquarium_link_modules links the closure.
function(aquarium_module name)
  cmake_parse_arguments(M "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${M_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${AQUARIUM_WARNINGS})
  set(modules)
  set(externals)
  foreach(dep ${M_DEPS})
    set(is_module FALSE)
    if(TARGET ${dep})
      get_target_property(is_module ${dep} AQUARIUM_MODULE)
    elseif(dep MATCHES "^(engine|foundation|aquarium)_")
      # Declared later it would be linked as a plain library, which the whole-archive links refuse.
      message(FATAL_ERROR "${name} needs the module ${dep}, which must be declared before it")
    endif()
    if(is_module)
      list(APPEND modules ${dep})
      get_target_property(dep_externals ${dep} AQUARIUM_EXTERNALS)
      if(dep_externals)
        list(APPEND externals ${dep_externals})
      endif()
    else()
      list(APPEND externals ${dep})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES externals)
  if(externals)
    target_link_libraries(${name} PUBLIC ${externals})
  endif()
  set_target_properties(${name} PROPERTIES AQUARIUM_MODULE TRUE AQUARIUM_MODULE_DEPS "${modules}"
                                           AQUARIUM_EXTERNALS "${externals}")
endfunction()

# Depth-first over module dependencies; appends each module after everything it needs.
function(_aquarium_module_closure module out)
  set(done ${${out}})
  if(${module} IN_LIST done)
    return()
  endif()
  get_target_property(deps ${module} AQUARIUM_MODULE_DEPS)
  if(deps)
    foreach(dep ${deps})
      _aquarium_module_closure(${dep} done)
    endforeach()
  endif()
  list(APPEND done ${module})
  set(${out} ${done} PARENT_SCOPE)
endfunction()

# Links the given modules and everything they need, each whole and once, dependents first.
function(aquarium_link_modules target)
  set(closure)
  foreach(m ${ARGN})
    if(TARGET ${m})
      _aquarium_module_closure(${m} closure)
    endif()
  endforeach()
  list(REVERSE closure)
  foreach(m ${closure})
    target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${m}>")
  endforeach()
endfunction()

# With split debug information GCC still writes a name index of it into each executable; as
# every test links the whole game, those indexes were most of a build tree. Debuggers read the
# .dwo files without them.
function(aquarium_drop_name_index target)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_OBJCOPY AND CMAKE_BUILD_TYPE MATCHES "^(Debug|RelWithDebInfo)$")
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_OBJCOPY} --remove-section=.debug_gnu_pubnames --remove-section=.debug_gnu_pubtypes
              $<TARGET_FILE:${target}>
      VERBATIM)
  endif()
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
  aquarium_drop_name_index(${name})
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
  aquarium_drop_name_index(${name})
endfunction()

# Adds every folder below this one that has its own CMakeLists.txt (tests, benchmarks, tools),
# in name order, so that a new folder needs no edit here.
function(aquarium_add_folders)
  file(GLOB_RECURSE lists ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  set(dirs)
  foreach(f ${lists})
    get_filename_component(dir ${f} DIRECTORY)
    list(APPEND dirs ${dir})
  endforeach()
  list(SORT dirs)
  foreach(dir ${dirs})
    add_subdirectory(${dir})
  endforeach()
endfunction()
