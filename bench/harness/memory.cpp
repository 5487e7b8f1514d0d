// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Peak memory of a whole build run: a huge ee.dat must not raise it.
#include "comparisons.h"
#include "benchfiles.h"
#include "files.h"
#include "process.h"
#include "report.h"

#include <stdexcept>

namespace {

// Runs the tool in folder, checks kwt.gba and removes it again; returns the peak in MiB.
double peakofbuild(const std::string &folder, unsigned long long datasize) {
  finished run = runmeasured({{NOPAUSE_TOOL}, folder, {"DEVKITADV=" NOOP_KIT}});
  if (run.status != 0 || filesize(folder + "/kwt.gba") != static_cast<long long>(1024 + datasize))
    throw std::runtime_error("a build run in " + folder + " failed");
  removefile(folder + "/kwt.gba");
  return static_cast<double>(run.peakkib) / 1024;
}

}  // namespace

void comparememory(int runs) {
  constexpr unsigned long long big = 1ull << 30, small = 1024;
  std::string bigfolder = maketempfolder("bench"), smallfolder = maketempfolder("bench");
  for (const std::string &folder : {bigfolder, smallfolder})
    writepattern(folder + "/main.cpp", 100);
  writesparse(bigfolder + "/ee.dat", big);
  writepattern(smallfolder + "/ee.dat", small);

  side a{"ee.dat 1 GiB (sparse)", {}}, b{"ee.dat 1 KiB", {}};
  for (int i = 0; i < runs; i++) {
    a.samples.push_back(peakofbuild(bigfolder, big));
    b.samples.push_back(peakofbuild(smallfolder, small));
  }
  removetree(bigfolder);
  removetree(smallfolder);
  printcomparison("4. Memory: peak resident memory of a whole build run (no pauses, no-op toolchain)", a, b, "MiB",
                  "equal within 1 MiB (difference <= 1)");
}
