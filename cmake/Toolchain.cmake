if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    message(FATAL_ERROR "g++ 12 frees temporaries inside co_await twice. Use a preset: cmake --preset dev")
endif()

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_SCAN_FOR_MODULES OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_AUTOMOC ON)

add_compile_options(-Wall -Wextra -Wshadow-field -Wnon-virtual-dtor -Werror -Wno-missing-field-initializers)
# libstdc++ 12 trips over its own deprecation marks, in std::stable_sort for one.
add_compile_options(-U__DEPRECATED)
# Lets ccache reuse what was compiled against a precompiled header.
add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
# GLib's headers use "signals" as a name.
add_compile_definitions(QT_NO_KEYWORDS)
add_link_options(-fuse-ld=mold LINKER:--as-needed)

find_program(CCACHE ccache)
if(CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_SLOPPINESS=pch_defines,time_macros ${CCACHE})
endif()

set(VOCTO_SANITIZERS "" CACHE STRING "The value of -fsanitize, or empty")
if(VOCTO_SANITIZERS)
    add_compile_options(-fsanitize=${VOCTO_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${VOCTO_SANITIZERS})
endif()

# Fuzz targets link libFuzzer's main; everything else is compiled with its coverage so that the fuzzer sees into our code.
option(VOCTO_FUZZ "Build the fuzz targets for libFuzzer" OFF)
if(VOCTO_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
