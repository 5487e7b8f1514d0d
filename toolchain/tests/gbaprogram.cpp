// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
#include "gbaprogram.h"

#include "kitbuild.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

namespace {

// The figures gbastack --print gives for the program at elf.
stackfigures stackfiguresof(const std::string &elf, const std::string &linkerr) {
  // The numbers start at -1 and stay there when gbastack prints no line for them; expectallchecks
  // relies on this to tell missing figures from a bound of 0.
  stackfigures figures;
  figures.linkwarnings = linkerr;
  runresult printed = runprogram(KIT_DIR "/lib/gbastack", {"--print", elf});
  std::istringstream lines(printed.out);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string name, value, more;
    words >> name >> value;
    // A figure is a name and one value, so a line with a third word is skipped, except that one
    // starting with "recursive" still sets the flag.
    if (words >> more) {
      if (name == "recursive") figures.recursive = true;
      continue;
    }
    if (name == "need") figures.need = std::atoll(value.c_str());
    if (name == "bound") figures.bound = std::atoll(value.c_str());
    if (name == "available") figures.available = std::atoll(value.c_str());
    if (name == "guardstart") figures.guardstart = std::strtoul(value.c_str(), nullptr, 16);
    if (name == "top") figures.top = std::strtoul(value.c_str(), nullptr, 16);
    if (name == "recursive") figures.recursive = true;
  }
  return figures;
}

// Builds source as file (main.cpp) with the kit, joins eedat and boots
// the ROM with boot, which gets the ROM's path.
template <typename booter>
programrun buildandboot(const std::string &source, const std::string &eedat,
                        const std::vector<std::string> &compileextra, booter boot,
                        const std::string &file = "main.cpp") {
  programrun run;
  std::string folder = maketempfolder("program");
  writefile(folder + "/" + file, source);
  // The headers go beside the source so that its quoted includes find them in the temporary
  // folder.
  for (const char *header : {"checks.h", "hardware.h", "debugout.h", "cformats.h"})
    writebytes(folder + "/" + header, readbytes(std::string(PROGRAMS_DIR "/") + header));
  kitbuildresult built = buildwithkit(KIT_DIR, folder, compileextra, file);
  // Only the last step's status is tested, so the messages of all three steps are joined to show
  // whichever one stopped the build.
  if (built.image.status != 0) {
    run.failure = built.compile.err + built.link.err + built.image.err;
    removetree(folder);
    return run;
  }
  // The image and the stack figures are read before packaging and while the folder exists; each
  // return path removes the folder, so nothing may be read from it later.
  run.image = readbytes(folder + "/main.gba");
  run.stack = stackfiguresof(folder + "/main.elf", built.link.err);
  runresult fixed = packagewithkit(KIT_DIR, folder, "kwt.gba", eedat);
  if (fixed.status != 0) {
    run.failure = fixed.err;
    removetree(folder);
    return run;
  }
  run.looksmultiboot = looksmultiboot(folder + "/kwt.gba");
  run.boot = boot(folder + "/kwt.gba");
  // A failed boot still returns the image, figures and boot result, with the emulator's error as
  // the failure.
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
  // The kit's own report of stack depth is left out, so tests compare just the program's lines.
  for (const debugline &line : run.boot.debuglines)
    if (line.level != stackdepthlevel) lines.push_back(line.text);
  return lines;
}

// Scans up from guardstart to the first word that is not the fill, so untouched gaps higher in the
// stack don't end the search early. With top at 0x03007F00 and the first changed word at
// 0x03007E80, the result is 0x80, 128 bytes. An untouched stack, or figures left at zero, gives 0.
long long stackused(const programrun &run) {
  const unsigned long iwram = 0x03000000;
  const std::uint32_t stackfill = 0x57ACC0DE;
  const std::vector<std::uint8_t> &ram = run.boot.iwram;
  unsigned long at = run.stack.guardstart;
  for (; at < run.stack.top && at - iwram + 4 <= ram.size(); at += 4) {
    const std::size_t i = at - iwram;
    // Bytes are joined in little-endian order; the top one is cast before its shift because a
    // promoted int could overflow into the sign bit.
    const std::uint32_t word = static_cast<std::uint32_t>(ram[i] | ram[i + 1] << 8 | ram[i + 2] << 16) |
                               static_cast<std::uint32_t>(ram[i + 3]) << 24;
    if (word != stackfill) break;
  }
  return static_cast<long long>(run.stack.top) - static_cast<long long>(at);
}

// Samples one pixel per square, 16 apart: index 3 is read at x = 56, and indices 0 to 14 fall
// within a 240-pixel line. 0x7FFF is white, five bits a channel.
bool checkshown(const picture &frame, int index) {
  return pixelat(frame, static_cast<unsigned>(8 + 16 * index), 80) == showncolour(0x7FFF);
}

bool allchecksshown(const picture &frame) { return pixelat(frame, 0, 0) == showncolour(31 << 5); }

void expectallchecks(const checkprogram &program) {
  programrun run = runprogramwithkit(program.prelude + readfile(std::string(PROGRAMS_DIR "/") + program.file),
                                     program.eedat, loadas::detect, {}, program.frames);
  // The ASSERT lines return at once, so no pixel is read from a run that failed or a frame of the
  // wrong size.
  ASSERT_EQ(run.failure, "");
  ASSERT_EQ(run.boot.frame.width, 240u);
  ASSERT_EQ(run.boot.frame.height, 160u);
  int index = 0;
  for (const char *check : program.checks) EXPECT_TRUE(checkshown(run.boot.frame, index++)) << check;
  EXPECT_TRUE(allchecksshown(run.boot.frame)) << "the program's own summary";
  // After the loop index equals the number of checks, so this looks where one more square would
  // be.
  EXPECT_FALSE(checkshown(run.boot.frame, index)) << "a square past the last check";
  EXPECT_EQ(run.boot.halted, program.halts) << "halted in the BIOS's Halt at the end";
  EXPECT_FALSE(run.looksmultiboot) << "a cartridge image taken for a multiboot image";
  EXPECT_EQ(run.stack.linkwarnings.find("the stack may overflow"), std::string::npos) << run.stack.linkwarnings;
  ASSERT_GE(run.stack.bound, 0) << "no figures from the link";
  // Recursion has no fixed depth the link could work out, so the bound is compared with the
  // measured use only without it.
  if (!run.stack.recursive) {
    EXPECT_GE(run.stack.bound, stackused(run)) << "the link's bound is below what the stack used";
  }
}

void PrintTo(const checkprogram &program, std::ostream *os) { *os << program.name; }
