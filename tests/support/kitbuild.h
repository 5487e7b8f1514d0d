// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Building a GBA project folder with the kit, stage by stage, the way the
// tool does, but without its pauses: for tests of the kit itself.
#pragma once

#include "run.h"

#include <string>
#include <vector>

// The outcome of each stage; a stage that was not reached keeps status -1.
struct kitbuildresult {
  runresult compile;
  runresult link;
  runresult image;
};

// Runs the kit's gcc (compile, link) and objcopy in folder on main.cpp (or
// another source, main.c say), with the tool's own command lines, stopping
// at the first failing stage. Switches in compileextra go at the end of
// the compile command line.
kitbuildresult buildwithkit(const std::string &kit, const std::string &folder,
                            const std::vector<std::string> &compileextra = {},
                            const std::string &source = "main.cpp");

// Joins main.gba and the given extra bytes into rom, then stamps its header
// with the kit's gbafix as the tool does; returns gbafix's run.
runresult packagewithkit(const std::string &kit, const std::string &folder, const std::string &rom,
                         const std::string &extra);
