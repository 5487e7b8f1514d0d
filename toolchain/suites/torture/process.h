// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Running the kit's programs for velmoragbarun and velmoracorpus.
#pragma once

#include <string>
#include <vector>

// How a program ended: its exit status (128 + the signal's number when a
// signal ended it, 127 when it could not start) and what it wrote to its
// standard output and error, together.
struct commandresult {
  int status = -1;
  std::string output;
};

// Runs the program at the path args[0] with the rest of args
// as its arguments, in folder, with standard input from /dev/null; waits
// for it. Safe to call from several threads at once.
commandresult runcommand(const std::vector<std::string> &args, const std::string &folder);
