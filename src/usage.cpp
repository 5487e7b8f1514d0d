// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
#include "usage.h"

#include "shell/shell.h"
#include "version.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

// Decides from the first argument alone whether to build or to print the usage or version text,
// and holds the printing of both. The comparison is exact, so --HELP or a misspelt flag means a
// build. An argument count below 2 returns before argv[1] is read.
request readrequest(int argc, const char *const argv[]) {
  if (argc < 2)
    return request::build;
  const char *first = argv[1];
  for (const char *flag : {"--help", "-h", "/?"})
    if (std::strcmp(first, flag) == 0)
      return request::help;
  if (std::strcmp(first, "--version") == 0)
    return request::version;
  return request::build;
}

void showusage() {
  // The text is a printf format whose one %s takes the platform's toolchain description, so a
  // percent sign added to it would have to be doubled.
  std::printf("Usage: velmoragba [--help | --version]\n"
              "\n"
              "Builds the Game Boy Advance ROM kwt.gba from main.cpp and ee.dat in the\n"
              "current folder: compiles, links, makes the raw image, joins ee.dat to its end\n"
              "and stamps the cartridge header, then waits for a key. A GBA maps at most\n"
              "32 MiB of a cartridge: ee.dat can be 32 MiB less the program's image; a larger\n"
              "kwt.gba is still made, with a warning.\n"
              "\n"
              "Warning: a run in a folder holding main.cpp first deletes every .gba, .o, .elf\n"
              "and .sav file in that folder, not only its own. Keep each project in a folder\n"
              "of its own. Without main.cpp nothing is deleted.\n"
              "\n"
              "Toolchain: %s\n"
              "(its bin/gcc, bin/objcopy and tools/gbafix).\n"
              "\n"
              "Exit status: 0 when kwt.gba was made (and after --help or --version),\n"
              "1 when a step failed.\n",
              toolchainlocation());
  // Sends the text out at once instead of leaving it in the buffer until exit.
  std::fflush(stdout);
}

void showversion() {
  std::printf("%s\n%s\n", toolversion, toolcopyright);
  std::fflush(stdout);
}
