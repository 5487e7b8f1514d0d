// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// cls: clears the terminal's screen.
#include "shell/builtins.h"

#include "console/terminal.h"

int clearscreen(bool quiet) {
  if (!quiet)
    terminalclear();
  return 0;
}
