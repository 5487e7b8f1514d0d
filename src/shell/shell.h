// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Running command lines, the build run's only way to touch files and the toolchain.
// One implementation per platform: shell-win32.cpp (cmd.exe), shell-posix.cpp
// (our own interpreter for the tool's fixed command lines).
#pragma once

// Runs one command line to its end and returns its exit status; 0 means success.
int runcommand(const char *line);

// Where the toolchain's programs are looked for, in words, for the usage text.
const char *toolchainlocation();
