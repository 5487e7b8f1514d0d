// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Runs the Windows build of velmoragba under Wine, the way a person starts it in a
// project folder: Wine's own cmd.exe behind std::system, output going to files.
// Needs the shared prefix that `prefix.sh setup` makes; CTest runs that first.
#pragma once

#include "run.h"

#include <string>
#include <vector>

// The project folder of one case, made afresh inside the shared Wine prefix's C: drive.
std::string makeprojectfolder(const std::string &name);

// Runs a Windows program under Wine in the folder with the given arguments, standard input
// at end of file, our environment changed as runprogram does it, and waits for it.
runresult runwindowsprogram(const std::string &folder, const std::string &program,
                            const std::vector<std::string> &arguments, const std::vector<std::string> &environment = {});

// Runs velmoragba.exe in the folder, as runwindowsprogram does.
runresult runvelmora(const std::string &folder, const std::vector<std::string> &arguments = {},
                     const std::vector<std::string> &environment = {});
