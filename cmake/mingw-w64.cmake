# SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
# SPDX-License-Identifier: MIT
# Cross build for 64-bit Windows with Debian's MinGW-w64 (posix threads flavour).
# Use: cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingwtriple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingwtriple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingwtriple}-g++-posix)
set(CMAKE_RC_COMPILER ${mingwtriple}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${mingwtriple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
