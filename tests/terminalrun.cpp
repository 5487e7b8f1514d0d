// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
#include "terminalrun.h"

#include "runtool.h"

// Runs the program at toolpath() on a terminal without arguments; the form for a single key wraps
// it and its moment into one step for the form that takes a list.
terminalrun runonterminal(const std::string &folder, const std::vector<std::string> &environment,
                          const std::vector<terminalstep> &steps) {
  return runonterminal(folder, environment, steps, {toolpath()});
}

terminalrun runonterminal(const std::string &folder, const std::vector<std::string> &environment, char key,
                          const std::function<bool(const std::string &screen, pid_t tool)> &moment) {
  return runonterminal(folder, environment, {terminalstep{moment, std::string(1, key)}});
}
