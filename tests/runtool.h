// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Running the real velmoragba binary in a project folder, as a user would.
#pragma once

#include "run.h"

#include <string>
#include <vector>

// How to start the tool.
struct toolrun {
  std::string folder;                    // working directory
  std::vector<std::string> environment;  // NAME=value entries added to ours
  std::vector<std::string> arguments;    // given after the program name
  bool asnobody = false;                 // drop root privileges first (setpriv)
  unsigned long long filesizelimit = 0;  // largest file it may write (RLIMIT_FSIZE), 0 for none
};

// What came back: exit status (128 + signal when killed) and both output streams.
using toolresult = runresult;

// Runs the tool with standard input from /dev/null and both outputs captured.
toolresult runtool(const toolrun &run);

// The tool's binary, as built.
const char *toolpath();
