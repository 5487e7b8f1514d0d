// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Running a real program from a test and collecting what it did.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

// How a finished program ended and what it wrote.
struct runresult {
  int status = -1;  // exit status, 128 + the signal's number when killed by one
  std::string out;
  std::string err;
};

// Runs program with args in folder, stdin from /dev/null, with our environment
// changed by extraenv (NAME=value sets NAME, a bare NAME removes it); waits for it to end.
runresult runprogram(const std::string &program, const std::vector<std::string> &args,
                     const std::string &folder = ".", const std::vector<std::string> &extraenv = {});

// Starts program like runprogram, with its output going to the file named by log
// (appended to), and returns at once with its process id, or -1 when it cannot start.
pid_t startprogram(const std::string &program, const std::vector<std::string> &args, const std::string &log,
                   const std::string &folder = ".", const std::vector<std::string> &extraenv = {});

// Waits for a started program to end: its exit status, 128 + the signal's number when killed by one.
int waitprogram(pid_t pid);
