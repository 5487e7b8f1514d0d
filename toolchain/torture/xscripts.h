// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// The .x scripts of GCC's c-torture execute suites (ieee/, builtins/):
// Tcl run before a test, which may add options or skip it; what each does
// on the kit's target, read by hand into a table.
#pragma once

#include <string>
#include <vector>

// What one test's .x script does for arm-none-eabi.
struct xscript {
  bool known = false;               // whether the table has read the script
  std::vector<std::string> flags;   // options the script adds to the suite's
  bool replaceflags = false;        // whether they take the place of the suite's own
  std::string needs;                // an effective-target keyword the test is skipped without
};

// The script of the test whose source is test (e.g. "gcc.c-torture/execute/ieee/pr38016.c").
xscript readxscript(const std::string &test);
