// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// One test built with the kit the way the tool builds, and booted in mGBA.
#pragma once

#include "boot.h"
#include "plan.h"

#include <string>

// How a test ended.
enum class outcome { passed, skipped, compileerror, linkerror, runfailure, timeout };

// The word the report and the expected file use for an outcome ("run-failure", ...).
std::string outcomeword(outcome what);

// What running one test found.
struct testresult {
  outcome what = outcome::skipped;
  std::string detail;    // why it was skipped, the compiler's or linker's errors, or how the run ended
  std::string output;    // what the program wrote to its standard output and error
  bool toobig = false;   // skipped as the link says the image does not fit the GBA
};

// Where the kit, the harness object and the test sources are, and how long a run may take.
struct buildsetup {
  std::string kit;      // the kit's folder: bin/gcc, bin/objcopy
  std::string harness;  // the object linked into every test: exit status and output through mGBA's debug output
  std::string root;     // gcc/testsuite
  int frames = 0;       // the most frames a run may take (times dg-timeout-factor)
};

// Builds the planned test in folder (which exists) with the kit: each
// source compiled with gcc -c and the plan's options, linked with
// gcc -marm -mthumb-interwork and the harness, objcopy -O binary; boots
// main.gba in mGBA, over junk-filled working RAM, until the CPU halts or
// the frames run out.
testresult runtest(const testplan &plan, const buildsetup &setup, const std::string &folder);

// Reads the end of a run from its debug lines: the harness's "exit N" line
// (error level) and the program's output (information level).
testresult readrun(const bootresult &run, const std::string &outputpattern);
