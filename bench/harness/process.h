// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Starting a program for a measurement and taking its time and peak memory.
#pragma once

#include <string>
#include <vector>

// One program start: what, where, with which extra environment and where its output goes.
struct launch {
  std::vector<std::string> argv;         // program path first
  std::string folder;                    // working directory
  std::vector<std::string> environment;  // NAME=value entries added to ours
  std::string output = "/dev/null";      // standard output (created or truncated); stderr is dropped
};

// How a measured program ended.
struct finished {
  int status;        // exit status, 128 + signal when killed
  double seconds;    // wall time from start to reaping
  long peakkib;      // its peak resident memory (ru_maxrss), in KiB
};

// Starts the program with standard input from /dev/null and waits for it.
finished runmeasured(const launch &what);
