// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// The interpreter's built-in commands, carried out by the tool itself on POSIX.
// Each returns its exit status and writes its complaints to standard error.
#pragma once

#include <string>
#include <vector>

// del PATTERN...: removes matching files and links of the working directory, never directories.
int deletefiles(const std::vector<std::string> &args);

// copy /b A+B DEST: joins the sources byte for byte into DEST, which appears only when complete.
int copyfiles(const std::vector<std::string> &args);

// cls: clears the visible screen of a terminal; writes nothing when standard output is not one or quiet is set.
int clearscreen(bool quiet);

// pause: prompts unless quiet and waits for one key (one byte of redirected input).
int waitforkey(bool quiet);
