// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// The explanations of tests that do not pass: expected.txt beside the
// runner's sources, one test a line.
#pragma once

#include <string>
#include <vector>

// One explained test: its source under gcc/testsuite, the outcome it has
// (compile-error, link-error, run-failure or timeout) and why, in words.
struct expectation {
  std::string test;
  std::string outcome;
  std::string reason;
  int line = 0;
};

// Reads the file's text: "<test> <outcome> <reason>" a line; blank lines
// and lines starting with # count for nothing. A line without a reason, an
// unknown outcome or a test listed twice goes into problems, with its line.
std::vector<expectation> readexpected(const std::string &text, std::vector<std::string> &problems);
