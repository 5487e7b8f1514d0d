// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// A recording stand-in for the console and command layers, linked in place of
// the real ones so the build run's exact order can be checked without waiting.
#pragma once

#include <map>
#include <string>
#include <vector>

// Everything the build run did, one entry per call:
// "color 0x0A", "line TEXT", "lineend", "title TEXT", "restore", "run COMMAND", "sleep 3000".
std::vector<std::string> &recorded();

// The status each command line returns; commands not listed return 0.
std::map<std::string, int> &commandstatus();
