// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Entry check, run in the emulator. The test puts a line "#define ENTRY n"
// before this file, for the entry the program defines:
//   1 AgbMain with C linkage;
//   2 AgbMain as a C++ function (the symbol _Z7AgbMainv);
//   3 AgbMain with C linkage and main.
// Squares (see checks.h):
//   0 AgbMain ran
//   1 main did not run
//   2 data was copied and constructors had run before AgbMain
//   3 when AgbMain returned, exit ran the atexit handler it registered
// main, if it runs at all, paints every square black.

#include "checks.h"

#include <stdlib.h>

namespace {

const int steps = 4;
bool lit[steps];
bool mainran;
int initialised = 1234;

struct built {
  int value;
  built() : value(99) {}
};
built constructed;

void afterreturn() {
  lit[3] = lit[0] && lit[1] && lit[2];
  showchecks(lit, steps);
}

void body() {
  lit[0] = true;
  lit[1] = !mainran;
  lit[2] = initialised == 1234 && constructed.value == 99;
  atexit(afterreturn);
  showchecks(lit, steps);
}

}  // namespace

#if ENTRY == 2
void AgbMain() { body(); }
#else
extern "C" void AgbMain(void) { body(); }
#endif

#if ENTRY == 3
int main() {
  mainran = true;
  for (bool &square : lit) square = false;
  showchecks(lit, steps);
  return 0;
}
#endif
