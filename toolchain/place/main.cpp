// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// gbaplace: the kit's gcc runs it on every program it links, to find the
// code the program spends its time in and have the link place it in
// IWRAM.
//   gbaplace PROGRAM.elf LINK.map IMAGE.gba LIST.ld [--show]
// boots IMAGE.gba (the program's raw image, with ee.dat joined when the
// folder has one) for the profile run (profile.h), chooses (choose.h) and
// writes the chosen input sections into LIST.ld, a line each for the
// linker script's .iwramhot, and prints on standard output "reserve N",
// the stack it keeps; nothing when it chooses nothing. With --show it
// tells on standard error what it chose and why.
//   gbaplace --finish PROGRAM.elf [RESERVE]
// sorts the program's exception index (exidx.h; needed whenever code lies
// in IWRAM), and, with RESERVE, exits 1 when the program, linked with the
// list, leaves its stack less than RESERVE bytes (the kit's gcc then links
// it as before).
#include "choose.h"
#include "elf.h"
#include "exidx.h"
#include "map.h"
#include "profile.h"
#include "stack.h"
#include "wording.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void show(const placement &p) {
  if (p.chosen.empty()) {
    std::fprintf(stderr, "gbaplace: nothing placed in IWRAM: %s\n", p.skipped.c_str());
    return;
  }
  int64_t bytes = 0;
  uint64_t samples = 0;
  for (const chosensection &c : p.chosen) {
    bytes += c.section.size;
    samples += c.samples;
  }
  std::fprintf(stderr,
               "gbaplace: placed in IWRAM as ARM code: %zu section%s, %s bytes "
               "of the %s IWRAM had to spare, where the "
               "profile run found the CPU %.1f%% of its %s samples past the start-up\n",
               p.chosen.size(), p.chosen.size() == 1 ? "" : "s", grouped(bytes).c_str(), grouped(p.spare).c_str(),
               p.samples ? 100.0 * static_cast<double>(samples) / static_cast<double>(p.samples) : 0.0,
               grouped(static_cast<int64_t>(p.samples)).c_str());
  for (const chosensection &c : p.chosen)
    std::fprintf(stderr, "gbaplace:   %s: %s bytes, %.1f%% of the samples (%s of %s)\n", c.function.c_str(),
                 grouped(c.section.size).c_str(),
                 100.0 * static_cast<double>(c.samples) / static_cast<double>(p.samples), c.section.name.c_str(),
                 c.section.file.c_str());
  std::fprintf(stderr,
               "gbaplace: the stack keeps %s bytes: the most of the link's "
               "figure, twice the %s bytes the run went "
               "deep and 1 KiB, and 1 KiB\n",
               grouped(p.reserve).c_str(), grouped(p.measureddepth).c_str());
}

int usage() {
  std::fprintf(stderr,
               "gbaplace: usage: gbaplace PROGRAM.elf LINK.map "
               "IMAGE.gba LIST.ld [--show]\n"
               "       gbaplace --finish PROGRAM.elf [RESERVE]\n");
  return 2;
}

}  // namespace

int main(int argc, char **argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  elfprogram program;
  if ((args.size() == 2 || args.size() == 3) && args[0] == "--finish") {
    if (!readelf(args[1], program, error) || !sortexidx(program) || !writeelf(program, args[1], error)) {
      std::fprintf(stderr, "gbaplace: %s: %s\n", args[1].c_str(),
                   error.empty() ? "its exception index cannot be read" : error.c_str());
      return 2;
    }
    return args.size() == 2 || stillfits(analysestack(program), std::strtoll(args[2].c_str(), nullptr, 10)) ? 0 : 1;
  }
  const bool showing = !args.empty() && args.back() == "--show";
  if (showing) args.pop_back();
  if (args.size() != 4) return usage();
  std::vector<inputsection> sections;
  if (!readelf(args[0], program, error) || !readmap(args[1], sections, error)) {
    std::fprintf(stderr, "gbaplace: %s\n", error.c_str());
    return 2;
  }
  // A program that turns placement off gets no profile run.
  placement p;
  p.skipped = switchedoff(program);
  if (p.skipped.empty()) p = choose(program, sections, runprofile(args[2]), analysestack(program));
  if (showing) show(p);
  std::FILE *list = std::fopen(args[3].c_str(), "w");
  if (!list) {
    std::fprintf(stderr, "gbaplace: cannot write %s\n", args[3].c_str());
    return 2;
  }
  for (const chosensection &c : p.chosen) std::fprintf(list, "        %s\n", scriptpattern(c.section).c_str());
  if (std::fclose(list) != 0) {
    std::fprintf(stderr, "gbaplace: cannot write %s\n", args[3].c_str());
    return 2;
  }
  if (!p.chosen.empty()) std::printf("reserve %lld\n", static_cast<long long>(p.reserve));
  return 0;
}
