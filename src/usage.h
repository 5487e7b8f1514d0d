// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// What the tool says about itself, without building anything.
#pragma once

// What the command line asks for.
enum class request { build, help, version };

// Reads the first argument: --help, -h or /? ask for help, --version for the version;
// anything else, and every later argument, is ignored and a build run follows.
request readrequest(int argc, const char *const argv[]);

// Writes the usage text to standard output.
void showusage();

// Writes the name and version to standard output.
void showversion();
