// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Check of how a program ends, run in the emulator. The test puts a line
// "#define ENDING ..." before this file: the statement main ends with
// (exit or return). Each step of the ending lights its square (see
// checks.h) only when it comes in the standard order:
//   0 main ran
//   1 the atexit handler registered last ran first
//   2 the handler registered first ran after it
//   3 the static destructor, registered before main, ran after both
//   4 the C destructor function (fini array) ran last
// The screen shows what the last step drew.

#include "checks.h"

#include <stdlib.h>

namespace {

const int steps = 5;
bool lit[steps];

// Lights step's square when the step before it is lit, and shows all squares.
void reach(int step) {
  lit[step] = step == 0 || lit[step - 1];
  showchecks(lit, steps);
}

void registeredfirst() { reach(2); }
void registeredlast() { reach(1); }

// A global whose destructor is registered (through __cxa_atexit) before main.
struct closing {
  ~closing() { reach(3); }
};
closing atclose;

}  // namespace

__attribute__((destructor)) void finally() { reach(4); }

int main() {
  reach(0);
  atexit(registeredfirst);
  atexit(registeredlast);
  ENDING;
}
