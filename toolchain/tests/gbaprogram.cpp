// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
#include "gbaprogram.h"

#include "kitbuild.h"

#include <gtest/gtest.h>

namespace {

// Builds source as file (main.cpp) with the kit, joins eedat and boots
// the ROM with boot, which gets the ROM's path.
template <typename booter>
programrun buildandboot(const std::string &source, const std::string &eedat,
                        const std::vector<std::string> &compileextra, booter boot,
                        const std::string &file = "main.cpp") {
  programrun run;
  std::string folder = maketempfolder("program");
  writefile(folder + "/" + file, source);
  for (const char *header : {"checks.h", "hardware.h", "debugout.h", "cformats.h"})
    writebytes(folder + "/" + header, readbytes(std::string(PROGRAMS_DIR "/") + header));
  kitbuildresult built = buildwithkit(KIT_DIR, folder, compileextra, file);
  if (built.image.status != 0) {
    run.failure = built.compile.err + built.link.err + built.image.err;
    removetree(folder);
    return run;
  }
  run.image = readbytes(folder + "/main.gba");
  runresult fixed = packagewithkit(KIT_DIR, folder, "kwt.gba", eedat);
  if (fixed.status != 0) {
    run.failure = fixed.err;
    removetree(folder);
    return run;
  }
  run.looksmultiboot = looksmultiboot(folder + "/kwt.gba");
  run.boot = boot(folder + "/kwt.gba");
  if (!run.boot.ok) run.failure = run.boot.error;
  removetree(folder);
  return run;
}

}  // namespace

programrun runprogramwithkit(const std::string &source, const std::string &eedat, loadas load,
                             const std::vector<std::string> &compileextra, int frames) {
  return buildandboot(source, eedat, compileextra, [load, frames](const std::string &rom) {
    return bootrom(rom, frames, startingram::junk, load);
  });
}

programrun runcprogramwithkit(const std::string &source) {
  return buildandboot(
      source, "", {}, [](const std::string &rom) { return bootrom(rom, 60, startingram::junk, loadas::detect); },
      "main.c");
}

programrun runprogramtohalt(const std::string &source, int maxframes) {
  return buildandboot(source, "", {}, [maxframes](const std::string &rom) {
    return bootuntilhalt(rom, maxframes, startingram::junk);
  });
}

std::vector<std::string> outputlines(const programrun &run) {
  std::vector<std::string> lines;
  for (const debugline &line : run.boot.debuglines) lines.push_back(line.text);
  return lines;
}

bool checkshown(const picture &frame, int index) {
  return pixelat(frame, static_cast<unsigned>(8 + 16 * index), 80) == showncolour(0x7FFF);
}

bool allchecksshown(const picture &frame) { return pixelat(frame, 0, 0) == showncolour(31 << 5); }

void expectallchecks(const checkprogram &program) {
  programrun run = runprogramwithkit(program.prelude + readfile(std::string(PROGRAMS_DIR "/") + program.file),
                                     program.eedat, loadas::detect, {}, program.frames);
  ASSERT_EQ(run.failure, "");
  ASSERT_EQ(run.boot.frame.width, 240u);
  ASSERT_EQ(run.boot.frame.height, 160u);
  int index = 0;
  for (const char *check : program.checks) EXPECT_TRUE(checkshown(run.boot.frame, index++)) << check;
  EXPECT_TRUE(allchecksshown(run.boot.frame)) << "the program's own summary";
  EXPECT_FALSE(checkshown(run.boot.frame, index)) << "a square past the last check";
  EXPECT_EQ(run.boot.halted, program.halts) << "halted in the BIOS's Halt at the end";
  EXPECT_FALSE(run.looksmultiboot) << "a cartridge image taken for a multiboot image";
}

void PrintTo(const checkprogram &program, std::ostream *os) { *os << program.name; }
