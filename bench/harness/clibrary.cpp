// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// What the kit's C library costs a program: the raw images of
// examples/hello and of a program that prints one line, the RAM an empty
// program leaves (IWRAM below the stack's 1 KiB, EWRAM past its
// sections), and the CPU cycles of bench/gba/cpuwork.cpp, for the kit and,
// on request, for another kit beside it (an older build, say).
#include "kitcomparisons.h"

#include "files.h"
#include "kitprograms.h"
#include "run.h"

#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The figures of one kit.
struct libraryfigures {
  unsigned long hello = 0, printfimage = 0, emptyimage = 0;
  unsigned long iwramleft = 0, ewramleft = 0;
  unsigned long cycles = 0;
};

// The value of symbol name in the ELF file at path.
unsigned long symbolvalue(const std::string &elf, const std::string &name) {
  runresult r = runprogram(ARM_NM, {elf});
  std::istringstream lines(r.out);
  std::string value, type, symbol;
  while (lines >> value >> type >> symbol)
    if (symbol == name) return std::stoul(value, nullptr, 16);
  throw std::runtime_error(name + " is not in " + elf);
}

// The size of the raw image of program built with kit.
unsigned long imagesize(const std::string &kit, const benchprogram &program) {
  std::string folder = buildprogram(kit, program);
  unsigned long size = readbytes(folder + "/main.gba").size();
  removetree(folder);
  return size;
}

libraryfigures measure(const std::string &kit) {
  libraryfigures f;
  f.hello = imagesize(kit, {"examples/hello", EXAMPLES_DIR "/hello/main.cpp", "", {}});
  f.printfimage = imagesize(kit, {"bench/gba/printf.cpp", PRINTF_PROGRAM, "", {}});
  std::string folder = maketempfolder("benchkit");
  writefile(folder + "/empty.cpp", "int main() { return 0; }\n");
  std::string empty = buildprogram(kit, {"an empty main", folder + "/empty.cpp", "", {}});
  f.emptyimage = readbytes(empty + "/main.gba").size();
  f.iwramleft = 0x03007B00ul - symbolvalue(empty + "/main.elf", "__iwram_end");
  f.ewramleft = 0x02040000ul - symbolvalue(empty + "/main.elf", "__ewram_end");
  removetree(empty);
  removetree(folder);
  std::string work = buildprogram(kit, {"bench/gba/cpuwork.cpp", CPUWORK_PROGRAM, "", {}});
  f.cycles = cyclesshown(kit, work);
  removetree(work);
  return f;
}

// Prints one row: the kit's figure, the other kit's when there is one, and the goal.
void row(const char *what, unsigned long kit, const unsigned long *other, const char *goal) {
  std::printf("  %-44s %12lu", what, kit);
  if (other)
    std::printf(" %12lu %+8.2f%%", *other, *other ? (double(kit) - double(*other)) * 100 / double(*other) : 0.0);
  std::printf("  %s\n", goal);
}

}  // namespace

void reportclibrary(const std::string &other) {
  std::printf("7. The kit's C library (picolibc): images, the RAM an empty program leaves, CPU cycles\n");
  libraryfigures kit = measure(KIT_DIR);
  libraryfigures against;
  const bool compared = !other.empty();
  if (compared) against = measure(other);
  std::printf("  %-44s %12s", "", "kit");
  if (compared) std::printf(" %12s %9s", "other kit", "change");
  std::printf("\n");
  auto of = [&](unsigned long libraryfigures::*field) { return compared ? &(against.*field) : nullptr; };
  row("examples/hello, raw image (bytes)", kit.hello, of(&libraryfigures::hello),
      "goal: at most 2,960 (DevKit Advance's)");
  row("one line with printf, raw image (bytes)", kit.printfimage, of(&libraryfigures::printfimage),
      "goal: at most a third of newlib's 51,968");
  row("an empty main, raw image (bytes)", kit.emptyimage, of(&libraryfigures::emptyimage), "");
  row("an empty main, IWRAM left (bytes)", kit.iwramleft, of(&libraryfigures::iwramleft), "goal: at least 31,488");
  row("an empty main, EWRAM left (bytes)", kit.ewramleft, of(&libraryfigures::ewramleft), "");
  row("cpuwork.cpp, CPU cycles", kit.cycles, of(&libraryfigures::cycles), "goal: within 1%");
  if (compared) std::printf("  other kit: %s\n", other.c_str());
  std::printf("\n");
  std::fflush(stdout);
}
