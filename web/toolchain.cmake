# SPDX-License-Identifier: GPL-3.0-or-later
# The WebAssembly build (emcmake cmake, as scripts/web runs it): the headless libraries
# and the command-line tools compiled by em++ for Node, plus the site's files. No
# Qt, no tests, no benchmarks, no fuzz targets: those need the desktop build.
set(BUILD_QT OFF)
set(BUILD_TESTING OFF)
set(BUILD_BENCH OFF)
set(BUILD_FUZZ OFF)

# The tools name the folder of the installed manual (--help): the same folder as a
# desktop build's, not emscripten's own library folder, which the toolchain puts there.
if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT)
  set(CMAKE_INSTALL_PREFIX /usr/local CACHE PATH "Install path prefix" FORCE)
endif()

# The code reports faults with C++ exceptions; em++ leaves catching them off unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)

# fmt (header-only) and fast_float come from the build machine's headers. Adding
# /usr/include as a whole would put the machine's C library in front of emscripten's,
# so the compiler sees a folder that holds only these two header trees.
find_path(WEB_FMT_INCLUDE_DIR fmt/format.h PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_path(FAST_FLOAT_HOST_DIR fast_float/fast_float.h PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH
  REQUIRED)
set(web_include ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${web_include})
file(CREATE_LINK ${WEB_FMT_INCLUDE_DIR}/fmt ${web_include}/fmt SYMBOLIC)
file(CREATE_LINK ${FAST_FLOAT_HOST_DIR}/fast_float ${web_include}/fast_float SYMBOLIC)
add_library(fmt::fmt-header-only INTERFACE IMPORTED)
target_include_directories(fmt::fmt-header-only SYSTEM INTERFACE ${web_include})
target_compile_definitions(fmt::fmt-header-only INTERFACE FMT_HEADER_ONLY=1)
set(FAST_FLOAT_INCLUDE_DIR ${web_include} CACHE PATH "fast_float's headers" FORCE)
