// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Building our GBA programs with a kit and reading what cpuwork.cpp shows.
#include "kitprograms.h"

#include "boot.h"
#include "files.h"
#include "kitbuild.h"
#include "picture.h"
#include "run.h"

#include <stdexcept>

// Turns a program's source into a ROM and reads its result back from the booted picture.
// buildprogram hands the path of a fresh folder to the caller, who has to remove it; cyclesshown
// needs that folder already built and decodes the number from pixels of the top line.
std::string buildprogram(const std::string &kit, const benchprogram &program, const std::vector<std::string> &extra) {
  std::string folder = maketempfolder("benchkit");
  writefile(folder + "/main.cpp", program.prelude + readfile(program.source));
  // Headers land beside main.cpp under their bare names: a/b.h becomes b.h, and a name without a
  // slash stays whole because npos + 1 wraps to 0.
  for (const std::string &header : program.headers)
    writefile(folder + "/" + header.substr(header.rfind('/') + 1), readfile(header));
  kitbuildresult built = buildwithkit(kit, folder, extra);
  if (built.image.status != 0) {
    removetree(folder);
    throw std::runtime_error("the kit did not build " + program.name + ": " + built.compile.err + built.link.err);
  }
  return folder;
}

unsigned long cyclesshown(const std::string &kit, const std::string &folder) {
  runresult fixed = packagewithkit(kit, folder, "kwt.gba", "");
  if (fixed.status != 0) throw std::runtime_error("gbafix failed: " + fixed.err);
  bootresult boot = bootrom(folder + "/kwt.gba", 300);
  if (!boot.ok) throw std::runtime_error(boot.error);
  if (pixelat(boot.frame, 32, 0) != showncolour(31 << 5))
    throw std::runtime_error("cpuwork.cpp did not finish in 300 frames");
  unsigned long cycles = 0;
  // Pixel x carries bit x, so white at pixels 0 and 2 alone gives 1 + 4 = 5.
  for (unsigned bit = 0; bit < 32; ++bit)
    if (pixelat(boot.frame, bit, 0) == showncolour(0x7FFF)) cycles |= 1ul << bit;
  return cycles;
}
