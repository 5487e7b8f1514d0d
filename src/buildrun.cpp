// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
#include "buildrun.h"

#include "commandlines.h"
#include "console/colors.h"
#include "console/console.h"
#include "fileprobe.h"
#include "package.h"
#include "shell/shell.h"
#include "sleep.h"
#include "stages.h"
#include "version.h"

namespace {

constexpr const char *sourcefile = "main.cpp";

constexpr const char *bannerlines[] = {
    "VelmoraGBA v1.9c - the GBA ROM builder for DevKit Advance projects",
    "For this tool to work properly, your GBA Projects must all be organized in folders.",
    "The source file MUST be named 'main.cpp.'",
};

}  // namespace

int buildrun() {
  // A folder without main.cpp is no project: its ROMs and save files are not ours to delete.
  if (isfile(sourcefile))
    for (const char *command : cleanupcommands)
      runcommand(command);
  settitle(toolversion);
  runcommand(clearscreencommand);

  setcolor(bannercolor);
  for (const char *line : bannerlines)
    writeline(line);
  for (int i = 0; i < 3; i++)
    writelineend();

  for (const stage &current : stages) {
    writelineend();
    setcolor(progresscolor);
    writeline(current.progress);
    setcolor(toolcolor);
    sleepms(stagepause);
    if (runcommand(current.command) != 0) {
      current.errorcheck();  // explains, waits for a key and hands the console back
      return 1;
    }
    setcolor(successcolor);
    writeline(current.success);
  }
  writelineend();
  return package();
}
