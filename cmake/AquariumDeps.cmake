# Third-party libraries, all from Debian packages.
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(glm REQUIRED)
find_package(SDL2 REQUIRED)
# Optional: lets the window ask the X server what size it really has.
find_package(X11)
find_package(OpenGL REQUIRED)
find_package(CURL REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)

# Recast/Detour ships no CMake or pkg-config files: find it by hand.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
foreach(lib Recast Detour DetourCrowd DetourTileCache)
  find_library(RECAST_${lib}_LIB ${lib} REQUIRED)
endforeach()
add_library(recastnavigation INTERFACE)
target_include_directories(recastnavigation SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(recastnavigation INTERFACE
  ${RECAST_DetourCrowd_LIB} ${RECAST_DetourTileCache_LIB} ${RECAST_Detour_LIB} ${RECAST_Recast_LIB})

# stb is shipped compiled: link it, never define the *_IMPLEMENTATION macros.
find_path(STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb REQUIRED)
find_library(STB_LIB stb REQUIRED)
add_library(stb INTERFACE)
target_include_directories(stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})
target_link_libraries(stb INTERFACE ${STB_LIB})

# Dear ImGui, with its SDL2 and OpenGL3 backends compiled into the archive.
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)

if(AQUARIUM_TESTS)
  find_package(GTest REQUIRED)
endif()
if(AQUARIUM_BENCH)
  find_package(benchmark REQUIRED)
endif()
