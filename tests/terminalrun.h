// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// The real binary on a fresh pseudo-terminal, with keys typed at chosen moments.
#pragma once

#include "terminal.h"

// Runs the tool in folder on a pseudo-terminal (see terminal.h).
terminalrun runonterminal(const std::string &folder, const std::vector<std::string> &environment,
                          const std::vector<terminalstep> &steps);

// The same with one key.
terminalrun runonterminal(const std::string &folder, const std::vector<std::string> &environment, char key,
                          const std::function<bool(const std::string &screen, pid_t tool)> &moment);
