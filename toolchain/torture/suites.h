// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// The suites of GCC's run-time tests the runner takes, each the way its
// .exp file runs it, and their tests.
#pragma once

#include "directives.h"

#include <string>
#include <vector>

// One suite: a folder under gcc/testsuite and what its .exp file does.
struct suite {
  std::string name;                       // the folder, e.g. "gcc.c-torture/execute"
  std::string extension;                  // of its tests' sources: ".c" or ".C"
  bool cplusplus = false;                 // whether its tests are C++
  bool runbydefault = false;              // whether a test without dg-do runs (dg-do-what-default "run")
  bool xscripts = false;                  // c-torture-execute: .x scripts instead of dg directives, all tests run
  std::vector<std::string> defaultflags;  // the flags dg-options replaces
  std::vector<std::string> extraflags;    // c-torture-execute's additional flags (a .x script may replace them)
  std::vector<std::string> extrasources;  // linked with each test: "@-lib.c" is the test's own root and -lib.c
};

// The suites, in the order the report shows them: gcc.c-torture/execute
// with ieee/ and builtins/, gcc.dg/torture with tls/ and stackalign/,
// g++.dg/torture with stackalign/.
const std::vector<suite> &suites();

// One run test: its suite, its source's path under gcc/testsuite, and its directives.
struct testcase {
  const suite *owner = nullptr;
  std::string id;
  std::vector<directive> directives;
  bool xscript = false;  // whether a .x script sits beside it (c-torture-execute)
};

// The run tests of a suite under the gcc/testsuite folder root, sorted by
// name: every source of the suite's folder (not below it) whose action is
// run; for builtins/ not the -lib.c files.
std::vector<testcase> findtests(const std::string &root, const suite &s);

// Every nth test of tests (the first, the n+1st, ...) and the tests named
// in always, in the order of tests.
std::vector<testcase> sampletests(const std::vector<testcase> &tests, int n, const std::vector<std::string> &always);
