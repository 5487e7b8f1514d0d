// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Tool overhead: everything the tool does around the toolchain, against a shell doing the same.
#include "comparisons.h"
#include "benchfiles.h"
#include "files.h"
#include "process.h"
#include "report.h"

#include <stdexcept>

namespace {

// Runs one build in folder and checks that it made kwt.gba (1 KiB image + 1 KiB data).
double timedbuild(const launch &how) {
  finished run = runmeasured(how);
  if (run.status != 0 || filesize(how.folder + "/kwt.gba") != 2048)
    throw std::runtime_error("a build run of " + how.argv.back() + " failed");
  return run.seconds * 1000;
}

}  // namespace

void comparetooloverhead(int runs) {
  std::string folder = maketempfolder("bench");
  writepattern(folder + "/main.cpp", 100);
  writepattern(folder + "/ee.dat", 1024);
  std::string kit = "DEVKITADV=" NOOP_KIT;
  launch tool{{NOPAUSE_TOOL}, folder, {kit}};
  launch script{{"/bin/sh", NAIVE_SCRIPT}, folder, {kit}};

  side a{"velmoragba-nopause", {}}, b{"naive sh script", {}};
  for (int i = 0; i < 3; i++) {  // warm the caches for both
    timedbuild(tool);
    timedbuild(script);
  }
  for (int i = 0; i < runs; i++) {
    a.samples.push_back(timedbuild(tool));
    b.samples.push_back(timedbuild(script));
  }
  removetree(folder);
  printcomparison("1. Tool overhead: a whole build run, stage pauses zero, no-op toolchain", a, b, "ms",
                  "the tool takes no more time than the script (ratio <= 1)");
}

void comparetoolbuilds(int runs, const std::string &other) {
  std::string folder = maketempfolder("bench");
  writepattern(folder + "/main.cpp", 100);
  writepattern(folder + "/ee.dat", 1024);
  std::string kit = "DEVKITADV=" NOOP_KIT;
  launch tool{{NOPAUSE_TOOL}, folder, {kit}};
  launch against{{other}, folder, {kit}};

  side a{"velmoragba-nopause, this build", {}}, b{"the other build", {}};
  for (int i = 0; i < 3; i++) {
    timedbuild(tool);
    timedbuild(against);
  }
  for (int i = 0; i < runs; i++) {
    a.samples.push_back(timedbuild(tool));
    b.samples.push_back(timedbuild(against));
  }
  removetree(folder);
  printcomparison("1b. The tool against another build of it (" + other + "): a whole build run, as in 1", a, b, "ms",
                  "no measurable change (ratio about 1)");
}
