// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// PATH as Windows reads it: a list of folders separated by semicolons.
#pragma once

#include <string>

// PATH with folder added at its end, or PATH unchanged when one of its entries names the
// folder already. Entries are compared as Windows compares folder names: letter case, the
// blanks and double quotes around an entry and one backslash at its end make no difference.
std::string pathwithfolder(const std::string &path, const std::string &folder);
