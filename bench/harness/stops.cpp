// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// What the stop screen costs programs that never fail: its code and font
// in a program that can end (an empty main, which links it through exit),
// and the stack guard's check at each interrupt the kit's dispatcher
// handles (bench/gba/interrupts.cpp), for the kit and, on request, for
// another kit beside it (one from before the stop screen, say).
#include "kitcomparisons.h"

#include "files.h"
#include "kitprograms.h"
#include "run.h"

#include <cstdio>
#include <sstream>
#include <string>

namespace {

// The sizes of what makes the stop in an ELF file: its code (the kit's
// runtime functions of the stop, the log and the stack guard) and its font.
struct stopsize {
  unsigned long code = 0, font = 0;
};

stopsize stopsizes(const std::string &elf) {
  runresult r = runprogram(ARM_NM, {"-S", "-C", elf});
  std::istringstream lines(r.out);
  std::string line;
  stopsize size;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string address, length, type, name;
    if (!(fields >> address >> length >> type) || !std::getline(fields, name)) continue;
    const unsigned long bytes = std::stoul(length, nullptr, 16);
    if (name.find("stopfont::") != std::string::npos)
      size.font += bytes;
    else if (name.find("kitruntime::") != std::string::npos || name.find("__gba_stack_overflow") != std::string::npos ||
             name.find("checkatend") != std::string::npos)
      size.code += bytes;
  }
  return size;
}

// The figures of one kit.
struct stopfigures {
  unsigned long emptyimage = 0;
  stopsize stop;
  unsigned long latency = 0;
};

stopfigures measure(const std::string &kit) {
  stopfigures f;
  std::string source = maketempfolder("benchstop");
  writefile(source + "/empty.cpp", "int main() { return 0; }\n");
  std::string empty = buildprogram(kit, {"an empty main", source + "/empty.cpp", "", {}});
  f.emptyimage = readbytes(empty + "/main.gba").size();
  f.stop = stopsizes(empty + "/main.elf");
  removetree(empty);
  removetree(source);
  std::string interrupts = buildprogram(kit, {"bench/gba/interrupts.cpp", INTERRUPTS_PROGRAM, "", {}});
  f.latency = cyclesshown(kit, interrupts);
  removetree(interrupts);
  return f;
}

// Prints one row: the kit's figure, the other kit's when there is one, the difference and a note.
void row(const char *what, unsigned long kit, const unsigned long *other, const char *note) {
  std::printf("  %-52s %10lu", what, kit);
  if (other) std::printf(" %10lu %+8ld", *other, static_cast<long>(kit) - static_cast<long>(*other));
  std::printf("  %s\n", note);
}

}  // namespace

void reportstops(const std::string &other) {
  std::printf("8. The stop screen and the stack guard: sizes, and cycles a timer interrupt takes to its handler\n");
  stopfigures kit = measure(KIT_DIR);
  stopfigures against;
  const bool compared = !other.empty();
  if (compared) against = measure(other);
  std::printf("  %-52s %10s", "", "kit");
  if (compared) std::printf(" %10s %8s", "other kit", "change");
  std::printf("\n");
  auto of = [&](unsigned long stopfigures::*field) { return compared ? &(against.*field) : nullptr; };
  row("an empty main, raw image (bytes)", kit.emptyimage, of(&stopfigures::emptyimage), "");
  row("  of it the stop's code (bytes)", kit.stop.code, compared ? &against.stop.code : nullptr, "");
  row("  and its font (bytes)", kit.stop.font, compared ? &against.stop.font : nullptr, "");
  row("interrupt to IntrTable handler, 64 of them (cycles)", kit.latency, of(&stopfigures::latency),
      "goal: at most 20 more a interrupt for the guard");
  std::printf("  a timer interrupt to its handler, mean: %.1f cycles", double(kit.latency) / 64);
  if (compared)
    std::printf(" (other kit %.1f, the guard's check %+.1f)", double(against.latency) / 64,
                (double(kit.latency) - double(against.latency)) / 64);
  std::printf("\n");
  if (compared) std::printf("  other kit: %s\n", other.c_str());
  std::printf("\n");
  std::fflush(stdout);
}
