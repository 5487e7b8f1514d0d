// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// The header fixer: its time must not grow with the ROM behind the header.
#include "comparisons.h"
#include "benchfiles.h"
#include "files.h"
#include "process.h"
#include "report.h"

#include <cstdio>
#include <stdexcept>

// Times gbafix on two patterned ROMs in one temporary folder and prints the two medians side by
// side. The ROMs are written once, before any timing, and a run that exits with a nonzero status
// ends the comparison with an exception.
void compareheaderfix(int runs) {
  std::string program = GBAFIX_PROGRAM;
  if (program.empty()) {
    std::printf("3. Header fixer: left out, the gbafix program is not part of this build\n\n");
    return;
  }
  std::string folder = maketempfolder("bench");
  writepattern(folder + "/small.gba", 1024);
  writepattern(folder + "/big.gba", 32ull << 20);
  auto fix = [&](const char *rom) {
    finished run = runmeasured({{program, rom, "-tKWT_Advance", "-cKWTA", "-v1"}, folder, {}});
    if (run.status != 0)
      throw std::runtime_error(std::string("gbafix failed on ") + rom);
    return run.seconds * 1000;
  };

  side a{"gbafix, 32 MiB ROM", {}}, b{"gbafix, 1 KiB ROM", {}};
  // The results of these two runs are dropped: they warm the caches, so the first kept sample is
  // not a cold one.
  fix("big.gba");
  fix("small.gba");
  for (int i = 0; i < runs; i++) {
    a.samples.push_back(fix("big.gba"));
    b.samples.push_back(fix("small.gba"));
  }
  removetree(folder);
  printcomparison("3. Header fixer: stamping the header of a 32 MiB ROM and of a 1 KiB ROM", a, b, "ms",
                  "the same time for both (ratio about 1)");
}
