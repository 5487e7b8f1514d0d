// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// What a test's directives (or .x script) make of it on the kit's target:
// skipped and why, or the sources and options to build it with.
#pragma once

#include "suites.h"

#include <string>
#include <vector>

// How one test is to be built and run.
struct testplan {
  std::string skipped;                // why the test does not run; empty when it runs
  std::vector<std::string> sources;   // under gcc/testsuite, the test's own first
  std::vector<std::string> flags;     // every compile option, the torture options first
  std::vector<std::string> linkflags; // the options among them that matter to the link
  std::string xfail;                  // why GCC expects the run to fail here; empty when it does not
  std::string output;                 // a dg-output pattern the program's output must match
  double timeoutfactor = 1;           // dg-timeout-factor
  std::vector<std::string> unknown;   // keywords, features, directives and .x scripts no table knows
};

// Plans test t built with the torture options (-O3 -mthumb-interwork, or
// what replaces -O3), as GCC's .exp files and DejaGnu would.
testplan plantest(const testcase &t, const std::vector<std::string> &tortureflags);

// The options among flags a link needs: -Wl, -l, -L, -u and the run-time
// libraries' switches (-static, -pthread, -fopenmp, -fprofile-*, -flto, ...).
std::vector<std::string> linkoptions(const std::vector<std::string> &flags);

// The value of dg-require-stack-size's argument: numbers (decimal or 0x
// hexadecimal) joined by + and *; -1 when it is not such an expression.
long stackexpression(const std::string &text);
