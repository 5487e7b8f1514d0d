// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Starting a toolchain program directly, without a shell.
#pragma once

#include <string>
#include <vector>

// Runs words[0] (a C:\devkitadv path, mapped onto the toolchain root) with the other
// words as arguments, waits for it and returns its exit status.
int runprogram(const std::vector<std::string> &words, bool discardoutput);
