// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
#include "package.h"

#include "commandlines.h"
#include "console/colors.h"
#include "console/console.h"
#include "failurereport.h"
#include "fileprobe.h"
#include "shell/shell.h"

namespace {

// Reports a packaging failure and gives the run's failing exit status.
int packagingfailed(const char *message) {
  reportfailure(message);
  return 1;
}

}  // namespace

int package() {
  // A join without ee.dat would give a ROM without its data: stop while main.gba is still there.
  if (!canopen("ee.dat"))
    return packagingfailed("The ee.dat file doesn't exist. Failed to make the kwt.gba file.");
  if (runcommand(joincommand) != 0) {
    // Some interpreters leave what they managed to join: that is no ROM.
    runcommand(partialromdeletecommand);
    return packagingfailed("Failed to make the kwt.gba file.");
  }
  for (const char *command : intermediatedeletecommands)
    runcommand(command);
  if (runcommand(headerfixcommand) != 0)
    return packagingfailed("The header of kwt.gba could not be fixed.");
  setcolor(closingcolor);
  runcommand(closingpausecommand);
  restoreconsole();  // the screen is cleared in the terminal's own colours
  runcommand(closingclearcommand);
  return 0;
}
