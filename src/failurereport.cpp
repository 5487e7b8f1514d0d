// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
#include "failurereport.h"

#include "commandlines.h"
#include "console/colors.h"
#include "console/console.h"
#include "shell/shell.h"

// The pause runs before restoreconsole, so the message and prompt keep their colours until the
// user has answered.
void reportfailure(const char *message) {
  setcolor(diagnosiscolor);
  writeline(message);
  setcolor(promptcolor);
  runcommand(diagnosispausecommand);
  restoreconsole();
}
