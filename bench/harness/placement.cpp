// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Where the kit puts code: the cycles of bench/gba/cpuwork.cpp, the frames
// examples/raycast draws in 20 seconds and the cycles of a program that
// puts its hot code in IWRAM itself (bench/gba/ownhot.cpp), built as the
// kit did before it placed code (placement off by its link switch), with
// each lever alone (Thumb code in ROM by the compile's -mthumb; the link's
// placement) and with both; the link's time with and without placement;
// and the IWRAM the placement leaves the stack.
#include "kitcomparisons.h"

#include "boot.h"
#include "files.h"
#include "kitbuild.h"
#include "kitprograms.h"
#include "report.h"
#include "run.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The link switch that turns placement off, put before a program.
const char *const placementoff = "int __gba_rom_code;\n";

// One way of building: the prelude and the compile's extra switches.
struct lever {
  const char *name;
  const char *prelude;
  std::vector<std::string> extra;
};
const lever levers[] = {{"before", placementoff, {}},
                        {"Thumb", placementoff, {"-mthumb"}},
                        {"placed", "", {}},
                        {"both", "", {"-mthumb"}}};

// The value of the 32-bit variable whose name (as nm -C gives it) ends
// with name in the program in folder, after frames frames in mGBA.
unsigned long counterafter(const std::string &folder, const std::string &name, int frames) {
  unsigned long at = 0;
  std::istringstream lines(runprogram(ARM_NM, {"-C", folder + "/main.elf"}).out);
  for (std::string line; std::getline(lines, line);)
    if (line.size() > name.size() + 1 && line.compare(line.size() - name.size() - 1, name.size() + 1, " " + name) == 0)
      at = std::strtoul(line.c_str(), nullptr, 16);
  if (at < 0x03000000 || at >= 0x03008000) throw std::runtime_error(name + " is not in IWRAM");
  if (packagewithkit(KIT_DIR, folder, "kwt.gba", "").status != 0) throw std::runtime_error("gbafix failed");
  const bootresult boot = bootrom(folder + "/kwt.gba", frames);
  if (!boot.ok) throw std::runtime_error(boot.error);
  const std::size_t i = at - 0x03000000;
  return static_cast<unsigned long>(boot.iwram[i] | boot.iwram[i + 1] << 8 | boot.iwram[i + 2] << 16) |
         static_cast<unsigned long>(boot.iwram[i + 3]) << 24;
}

// The stack the program in folder has, by the link (lib/gbastack --print).
long long stackavailable(const std::string &folder) {
  std::istringstream lines(runprogram(KIT_DIR "/lib/gbastack", {"--print", folder + "/main.elf"}).out);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string key, value, more;
    words >> key >> value;
    if (key == "available" && !(words >> more)) return std::atoll(value.c_str());
  }
  return -1;
}

// The median of runs links of main.o in folder, in milliseconds.
double linktime(const std::string &folder, int runs) {
  std::vector<double> samples;
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    runresult linked =
        runprogram(KIT_DIR "/bin/gcc", {"-marm", "-mthumb-interwork", "-o", "main.elf", "main.o"}, folder);
    const auto end = std::chrono::steady_clock::now();
    if (linked.status != 0) throw std::runtime_error("the link failed: " + linked.err);
    samples.push_back(std::chrono::duration<double, std::milli>(end - start).count());
  }
  return median(samples);
}

// Prints a row of figures, one a lever, and the last against the first.
void row(const char *what, const std::vector<double> &figures, const char *format, const char *note) {
  std::printf("  %-50s", what);
  for (double f : figures) std::printf(format, f);
  std::printf(" %8.2fx  %s\n", figures.front() != 0 ? figures[2] / figures.front() : 0.0, note);
}

}  // namespace

void reportplacement(int runs) {
  std::printf("11. Where the kit puts code: hot code in IWRAM by the link, Thumb in ROM by -mthumb\n");
  std::printf("  %-50s%12s%12s%12s%12s %9s\n", "", "before", "Thumb", "placed", "both", "placed/");
  std::vector<double> cpuwork, raycast, ownhot;
  for (const lever &l : levers) {
    std::string folder = buildprogram(KIT_DIR, {"bench/gba/cpuwork.cpp", CPUWORK_PROGRAM, l.prelude, {}}, l.extra);
    cpuwork.push_back(static_cast<double>(cyclesshown(KIT_DIR, folder)));
    removetree(folder);
    folder = buildprogram(KIT_DIR, {"examples/raycast", EXAMPLES_DIR "/raycast/main.cpp", l.prelude, {}}, l.extra);
    raycast.push_back(static_cast<double>(counterafter(folder, "frames", 1200)));
    removetree(folder);
    folder = buildprogram(KIT_DIR, {"bench/gba/ownhot.cpp", OWNHOT_PROGRAM, l.prelude, {}}, l.extra);
    ownhot.push_back(static_cast<double>(cyclesshown(KIT_DIR, folder)));
    removetree(folder);
  }
  row("bench/gba/cpuwork.cpp (cycles)", cpuwork, "%12.0f", "goal: at most 0.40x");
  row("examples/raycast, frames drawn in 20 s", raycast, "%12.0f", "goal: at least 1.5x");
  row("bench/gba/ownhot.cpp, its own IWRAM code (cycles)", ownhot, "%12.0f", "goal: no more");

  std::printf("  %-50s%12s%12s %9s\n", "the link (ms, median) and the stack", "before", "placed", "change");
  const benchprogram linked[] = {{"examples/hello", EXAMPLES_DIR "/hello/main.cpp", "", {}},
                                 {"examples/raycast", EXAMPLES_DIR "/raycast/main.cpp", "", {}}};
  for (const benchprogram &program : linked) {
    double times[2] = {};
    long long stacks[2] = {};
    for (int placed = 0; placed < 2; ++placed) {
      benchprogram variant = program;
      variant.prelude = placed ? "" : placementoff;
      std::string folder = buildprogram(KIT_DIR, variant);
      // The profile run boots the image with ee.dat joined, as the tool joins it.
      writebytes(folder + "/ee.dat", readbytes(program.source.substr(0, program.source.rfind('/')) + "/ee.dat"));
      times[placed] = linktime(folder, runs);
      stacks[placed] = stackavailable(folder);
      removetree(folder);
    }
    std::printf("  %-50s%12.1f%12.1f %+6.0f ms  goal: at most 2 s more\n", ("link of " + program.name).c_str(), times[0],
                times[1], times[1] - times[0]);
    std::printf("  %-50s%12lld%12lld %+9lld\n", ("  the stack it leaves (bytes)"), stacks[0], stacks[1],
                stacks[1] - stacks[0]);
  }
  std::printf("\n");
  std::fflush(stdout);
}
