// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// velmoratorture's command line.
#pragma once

#include <string>
#include <vector>

// What the command line asks for; the paths default to the build's own.
struct tortureoptions {
  std::string kit;                      // the kit's folder
  std::string testsuite;                // GCC's gcc/testsuite folder, extracted
  std::string harness;                  // the harness object
  std::string expected;                 // the explanations, expected.txt
  std::string work;                     // where each test is built
  int jobs = 0;                         // tests at once; 0: one per core
  std::vector<std::string> optimise;    // what takes the place of -O3
  int sample = 0;                       // every nth test of each suite; 0: all
  int frames = 36000;                   // the most frames one run takes
  bool keep = false;                    // keep the folders of tests that passed or were skipped
  std::vector<std::string> only;        // only tests whose path contains one of these
  bool help = false;
  std::string error;                    // what is wrong with the command line; empty when nothing
};

// Reads the arguments after the program's name over the defaults given.
tortureoptions parseoptions(const std::vector<std::string> &args, const tortureoptions &defaults);

// How to call the program.
std::string usage();
