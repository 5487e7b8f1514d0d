#include "buildrun.h"

#include "commandlines.h"
#include "console/colors.h"
#include "console/console.h"
#include "package.h"
#include "shell/shell.h"
#include "stages.h"

namespace {

constexpr const char *windowtitle = "VelmoraGBA v1.9c";

constexpr const char *bannerlines[] = {
    "VelmoraGBA v1.9c - the GBA ROM builder for DevKit Advance projects",
    "For this tool to work properly, your GBA Projects must all be organized in folders.",
    "The source file MUST be named 'main.cpp.'",
};

}  // namespace

int buildrun() {
  for (const char *command : cleanupcommands)
    runcommand(command);
  settitle(windowtitle);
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
      current.errorcheck();
      return 1;
    }
    setcolor(successcolor);
    writeline(current.success);
  }
  writelineend();
  return package();
}
