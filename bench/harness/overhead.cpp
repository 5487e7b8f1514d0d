// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Tool overhead: everything the tool does around the toolchain, against a shell doing the same.
#include "comparisons.h"
#include "benchfiles.h"
#include "files.h"
#include "process.h"
#include "report.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// Runs one build in folder and checks that it made kwt.gba (1 KiB image + 1 KiB data).
double timedbuild(const launch &how) {
  finished run = runmeasured(how);
  if (run.status != 0 || filesize(how.folder + "/kwt.gba") != 2048)
    throw std::runtime_error("a build run of " + how.argv.back() + " failed");
  return run.seconds * 1000;
}

// Whole build runs of two command lines in turn, in one project folder with
// the no-op kit, after three runs of each to warm the caches; both sides' times.
std::pair<side, side> timebuildruns(int runs, const std::vector<std::string> &first,
                                    const std::vector<std::string> &second) {
  std::string folder = maketempfolder("bench");
  writepattern(folder + "/main.cpp", 100);
  writepattern(folder + "/ee.dat", 1024);
  std::string kit = "DEVKITADV=" NOOP_KIT;
  launch one{first, folder, {kit}};
  launch two{second, folder, {kit}};

  std::pair<side, side> times;
  for (int i = 0; i < 3; i++) {
    timedbuild(one);
    timedbuild(two);
  }
  for (int i = 0; i < runs; i++) {
    times.first.samples.push_back(timedbuild(one));
    times.second.samples.push_back(timedbuild(two));
  }
  removetree(folder);
  return times;
}

}  // namespace

void comparetooloverhead(int runs) {
  auto [tool, script] = timebuildruns(runs, {NOPAUSE_TOOL}, {"/bin/sh", NAIVE_SCRIPT});
  tool.name = "velmoragba-nopause";
  script.name = "naive sh script";
  printcomparison("1. Tool overhead: a whole build run, stage pauses zero, no-op toolchain", tool, script, "ms",
                  "the tool takes no more time than the script (ratio <= 1)");
}

void comparetoolbuilds(int runs, const std::string &other) {
  auto [tool, against] = timebuildruns(runs, {NOPAUSE_TOOL}, {other});
  tool.name = "velmoragba-nopause, this build";
  against.name = "the other build";
  printcomparison("1b. The tool against another build of it (" + other + "): a whole build run, as in 1", tool,
                  against, "ms", "no measurable change (ratio about 1)");
}
