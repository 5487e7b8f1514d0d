// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Splitting the tool's command lines into words, the way our own interpreter reads them.
#pragma once

#include <string>
#include <vector>

// A command line as the interpreter acts on it.
struct commandline {
  std::vector<std::string> words;  // command name first, then its arguments
  bool discardoutput = false;      // the line ended in >nul: standard output is thrown away
  std::string error;               // set when the line uses syntax we do not carry out
};

// Splits a line at blanks and takes off a trailing >nul (in either case).
commandline parsecommandline(const std::string &line);
