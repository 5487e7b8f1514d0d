// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// The benchmarks' command line: --quick and --against PATH.
#pragma once

#include <string>

// What a benchmark's command line asks for.
struct benchargs {
  bool quick = false;    // fewer repetitions
  std::string against;   // another build to compare with, empty when none
};

// Reads argv into args; on anything else prints usage to standard error and returns false.
bool readbenchargs(int argc, char **argv, const char *usage, benchargs &args);
