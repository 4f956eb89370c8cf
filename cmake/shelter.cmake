# Shared compile settings and the small helpers every folder uses.

# Float results must not depend on the compiler fusing multiply-adds: the game
# rounds money and timers to fixed decimals and saves must re-read identically.
add_compile_options(-ffp-contract=off)

set(SHELTER_WARNINGS -Wall -Wextra)
if(SHELTER_WERROR)
  list(APPEND SHELTER_WARNINGS -Werror)
endif()

if(SHELTER_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

if(SHELTER_FUZZ)
  # clang only: libraries are instrumented for coverage, each target links libFuzzer.
  add_compile_options(-fsanitize=fuzzer-no-link,address -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address)
endif()

find_package(PkgConfig REQUIRED)
find_package(SDL2 REQUIRED CONFIG)
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(RSVG REQUIRED IMPORTED_TARGET librsvg-2.0)
# Portable SIMD (SSE/AVX on desktops, NEON on phones), picked at run time.
pkg_check_modules(HWY REQUIRED IMPORTED_TARGET libhwy)
# AES, MD5 and Base64 for the packed settings and hashes: small, so the game loads little for them.
pkg_check_modules(NETTLE REQUIRED IMPORTED_TARGET nettle)
find_package(glm REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(Boost REQUIRED)
find_package(CURL REQUIRED)
find_package(fmt REQUIRED)
find_package(CLI11 CONFIG REQUIRED)
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)

# shelter_glob(VAR DIR): every .cpp below DIR, re-globbed when files come and go.
function(shelter_glob var dir)
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.c")
  set(${var} ${_src} PARENT_SCOPE)
endfunction()

# shelter_add_subdirs(): add every direct child folder that has a CMakeLists.txt.
function(shelter_add_subdirs)
  file(GLOB _children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT _children)
  foreach(_c ${_children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${_c} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_c}/CMakeLists.txt)
      add_subdirectory(${_c})
    endif()
  endforeach()
endfunction()
include(${CMAKE_CURRENT_LIST_DIR}/build_config.cmake)

# A content tool in two parts: its library (shared with tools_tests, which links every library
# listed in SHELTER_TOOL_LIBS) and the program over it.
#   shelter_tool(<program> LIBRARY <lib> LIBRARY_SOURCES ... [LIBRARY_LINKS ...]
#                [SOURCES ...] [LINKS ...])   SOURCES defaults to main.cpp
function(shelter_tool program)
  cmake_parse_arguments(T "" "LIBRARY" "LIBRARY_SOURCES;LIBRARY_LINKS;SOURCES;LINKS" ${ARGN})
  if(NOT T_SOURCES)
    set(T_SOURCES main.cpp)
  endif()
  add_library(${T_LIBRARY} STATIC ${T_LIBRARY_SOURCES})
  target_include_directories(${T_LIBRARY} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${T_LIBRARY} PRIVATE ${SHELTER_WARNINGS})
  target_link_libraries(${T_LIBRARY} PUBLIC ${T_LIBRARY_LINKS})
  set_property(GLOBAL APPEND PROPERTY SHELTER_TOOL_LIBS ${T_LIBRARY})

  add_executable(${program} ${T_SOURCES})
  target_compile_options(${program} PRIVATE ${SHELTER_WARNINGS})
  target_link_libraries(${program} PRIVATE ${T_LIBRARY} ${T_LINKS})
endfunction()
