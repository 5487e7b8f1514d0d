// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// The join: copy /b as the tool's interpreter carries it out, against cat.
#include "comparisons.h"
#include "benchfiles.h"
#include "files.h"
#include "process.h"
#include "report.h"
#include "shell/shell.h"

#include <chrono>
#include <stdexcept>
#include <unistd.h>

namespace {

// Times one 96 MiB join done two ways, inside this process through runcommand and by a /bin/cat
// child through runmeasured, and prints both medians. Both sides write the same kwt.gba, remove
// the old one before their clock starts and check the size after it stops, so neither step is
// counted.
constexpr unsigned long long imagesize = 32ull << 20;
constexpr unsigned long long datasize = 64ull << 20;

// Stops the measurement when the join left a ROM of the wrong size.
void checkjoined(const std::string &rom) {
  // 33554432 + 67108864 = 100663296 bytes are expected; only the size is compared, not the
  // contents.
  if (filesize(rom) != static_cast<long long>(imagesize + datasize))
    throw std::runtime_error("the join did not make " + rom);
}

}  // namespace

void comparejoin(int runs) {
  std::string folder = maketempfolder("bench");
  std::string rom = folder + "/kwt.gba";
  writepattern(folder + "/main.gba", imagesize);
  writepattern(folder + "/ee.dat", datasize);
  // The copy command names its files without a folder, so this process itself has to be in it; the
  // cat child gets the folder through its launch.
  if (chdir(folder.c_str()) != 0)
    throw std::runtime_error("cannot enter " + folder);

  auto copy = [&] {
    removefile(rom);
    auto start = std::chrono::steady_clock::now();
    if (runcommand("copy /b main.gba+ee.dat kwt.gba>nul") != 0)
      throw std::runtime_error("copy /b failed");
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    checkjoined(rom);
    return ms;
  };
  launch cat{{"/bin/cat", "main.gba", "ee.dat"}, folder, {}, rom};
  auto concatenate = [&] {
    removefile(rom);
    finished run = runmeasured(cat);
    if (run.status != 0)
      throw std::runtime_error("cat failed");
    checkjoined(rom);
    return run.seconds * 1000;
  };

  side a{"copy /b (tool)", {}}, b{"cat a b > c", {}};
  copy();
  concatenate();
  for (int i = 0; i < runs; i++) {
    a.samples.push_back(copy());
    b.samples.push_back(concatenate());
  }
  // Leaves the folder before it is deleted, so the process does not keep a working directory that
  // is gone.
  if (chdir("/") != 0)
    throw std::runtime_error("cannot leave " + folder);
  removetree(folder);
  printcomparison("2. Join: 32 MiB raw image + 64 MiB ee.dat into kwt.gba", a, b, "ms",
                  "within 10% of cat or faster (ratio <= 1.10)");
}
