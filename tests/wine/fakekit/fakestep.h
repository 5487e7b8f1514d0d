// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// What every fake DevKit Advance program does: note the call in toolcalls.log, obey
// the control files of the working folder, turn an input file into an output file.
#pragma once

#include <string>

// Appends one line to toolcalls.log in the working folder: the tool's name and its arguments.
void recordcall(const char *tool, int argc, char **argv);

// Reads a whole file as bytes; false when it cannot be opened.
bool readfile(const std::string &path, std::string &bytes);

// Writes a whole file as bytes; false when it cannot be written.
bool writefile(const std::string &path, const std::string &bytes);

// Runs a step: fail-<step>.txt makes it exit with the status held in that file,
// nooutput-<step>.txt makes it succeed without writing; otherwise it reads the
// input (status 1 when missing) and writes the output from a prefix and the input.
int fakestep(const char *step, const std::string &input, const std::string &output,
             const std::string &prefix);

// Like fakestep, but the output is the given bytes whatever the input holds.
int fakestepfixed(const char *step, const std::string &input, const std::string &output,
                  const std::string &bytes);
