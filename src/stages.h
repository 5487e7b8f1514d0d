// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// The three toolchain stages of a build run, in the order they run.
#pragma once

// One toolchain step: what it says, what it runs and who explains its failure.
struct stage {
  const char *progress;    // announced before the stage pause
  const char *command;     // run through the command interpreter
  const char *success;     // written when the command returns 0
  void (*errorcheck)();    // explains a failure of the command from its input file
};

// Compile, link and image, run in this order and never in another.
extern const stage stages[3];

// Milliseconds waited before every stage command.
constexpr unsigned stagepause = 3000;
