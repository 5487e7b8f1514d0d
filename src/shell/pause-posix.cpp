// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// pause: the prompt, then one key.
#include "shell/builtins.h"

#include "console/terminal.h"

#include <cstdio>

int waitforkey(bool quiet) {
  if (!quiet) {
    std::fputs("Press any key to continue . . . ", stdout);
    std::fflush(stdout);
  }
  terminalkey();
  if (!quiet) {
    std::fputc('\n', stdout);
    std::fflush(stdout);
  }
  return 0;
}
