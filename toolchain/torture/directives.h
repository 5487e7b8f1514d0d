// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// The dg directives of a test source, as DejaGnu finds them.
#pragma once

#include <string>
#include <vector>

// One directive: its name (dg-do, dg-options, ...), its arguments as Tcl
// words, and the line it is on (from 1).
struct directive {
  std::string name;
  std::vector<std::string> args;
  int line = 0;
};

// The directives of source in order: on each line, a "{" and blanks, then
// dg-<name>, blanks, the arguments, blanks and the line's last "}".
std::vector<directive> finddirectives(const std::string &source);
