// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// What keeping the stack costs: the checks at each interrupt the kit's
// dispatcher handles (bench/gba/interrupts.cpp), the checks of large
// frames in a workload (bench/gba/cpuwork.cpp), the image of
// examples/hello, and the link's time; and the link's figure of the stack
// against how deep it went in mGBA, for the kit and, on request, another
// kit beside it (one from before the checks, say).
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
#include <string>
#include <vector>

namespace {

// The figures of one kit.
struct stackfigures {
  double interrupts = 0;         // cycles of 64 timer interrupts to their handler
  double cpuwork = 0;            // cycles of the workload
  double hello = 0;              // bytes of examples/hello's raw image
  double empty = 0;              // bytes of an empty main's raw image
  double linkhello = 0;          // milliseconds of examples/hello's link, median
  double linkprintf = 0;         // the same for a program that prints (whose frames the link wraps)
};

// The median of runs links of main.o in folder with kit's gcc, in milliseconds.
double linktime(const std::string &kit, const std::string &folder, int runs) {
  std::vector<double> samples;
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    runresult linked = runprogram(kit + "/bin/gcc", {"-marm", "-mthumb-interwork", "-o", "main.elf", "main.o"}, folder);
    const auto end = std::chrono::steady_clock::now();
    if (linked.status != 0) std::fprintf(stderr, "velmorakitbench: the link failed: %s\n", linked.err.c_str());
    samples.push_back(std::chrono::duration<double, std::milli>(end - start).count());
  }
  return median(samples);
}

stackfigures measure(const std::string &kit, int runs) {
  stackfigures f;
  std::string folder = buildprogram(kit, {"bench/gba/interrupts.cpp", INTERRUPTS_PROGRAM, "", {}});
  f.interrupts = static_cast<double>(cyclesshown(kit, folder));
  removetree(folder);
  folder = buildprogram(kit, {"bench/gba/cpuwork.cpp", CPUWORK_PROGRAM, "", {}});
  f.cpuwork = static_cast<double>(cyclesshown(kit, folder));
  removetree(folder);
  folder = buildprogram(kit, {"examples/hello", EXAMPLES_DIR "/hello/main.cpp", "", {}});
  f.hello = static_cast<double>(readbytes(folder + "/main.gba").size());
  f.linkhello = linktime(kit, folder, runs);
  removetree(folder);
  folder = buildprogram(kit, {"bench/gba/printf.cpp", PRINTF_PROGRAM, "", {}});
  f.linkprintf = linktime(kit, folder, runs);
  removetree(folder);
  std::string source = maketempfolder("benchstack");
  writefile(source + "/empty.cpp", "int main() { return 0; }\n");
  folder = buildprogram(kit, {"an empty main", source + "/empty.cpp", "", {}});
  f.empty = static_cast<double>(readbytes(folder + "/main.gba").size());
  removetree(folder);
  removetree(source);
  return f;
}

// How deep the stack of the program in folder went after frames frames in
// mGBA, and the link's figure for it (lib/gbastack --print's bound).
void depthsof(const std::string &name, const std::string &folder, const std::string &eedat, int frames) {
  runresult printed = runprogram(KIT_DIR "/lib/gbastack", {"--print", folder + "/main.elf"});
  long long bound = -1;
  unsigned long guard = 0, top = 0;
  std::istringstream lines(printed.out);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string key, value, more;
    words >> key >> value;
    if (words >> more) continue;
    if (key == "bound") bound = std::atoll(value.c_str());
    if (key == "guardstart") guard = std::strtoul(value.c_str(), nullptr, 16);
    if (key == "top") top = std::strtoul(value.c_str(), nullptr, 16);
  }
  packagewithkit(KIT_DIR, folder, "kwt.gba", eedat);
  bootresult boot = bootrom(folder + "/kwt.gba", frames);
  unsigned long at = guard;
  for (; at < top && at - 0x03000000 + 4 <= boot.iwram.size(); at += 4) {
    const std::size_t i = at - 0x03000000;
    const std::uint32_t word = static_cast<std::uint32_t>(boot.iwram[i] | boot.iwram[i + 1] << 8 |
                                                          boot.iwram[i + 2] << 16) |
                               static_cast<std::uint32_t>(boot.iwram[i + 3]) << 24;
    if (word != 0x57ACC0DE) break;
  }
  std::printf("  %-52s %10lld %10lu\n", name.c_str(), bound, top - at);
}

// Prints one row: the kit's figure, the other kit's and the change when
// there is another kit, and a note.
void row(const char *what, double kit, double other, bool compared, const char *format, const char *note) {
  std::printf("  %-52s ", what);
  std::printf(format, kit);
  if (compared) {
    std::printf(" ");
    std::printf(format, other);
    std::printf(" %+8.2f%%", other != 0 ? 100 * (kit - other) / other : 0.0);
  }
  std::printf("  %s\n", note);
}

}  // namespace

void reportstack(const std::string &other, int runs) {
  std::printf("10. The stack's checks: what they cost, and the link's figure against the stack's use\n");
  const stackfigures kit = measure(KIT_DIR, runs);
  stackfigures against;
  const bool compared = !other.empty();
  if (compared) against = measure(other, runs);
  std::printf("  %-52s %10s", "", "kit");
  if (compared) std::printf(" %10s %9s", "other kit", "change");
  std::printf("\n");
  row("interrupt to IntrTable handler, 64 of them (cycles)", kit.interrupts, against.interrupts, compared, "%10.0f",
      "goal: at most 20 more an interrupt");
  row("  a timer interrupt to its handler, mean (cycles)", kit.interrupts / 64.0, against.interrupts / 64.0, compared,
      "%10.1f", "");
  row("bench/gba/cpuwork.cpp (cycles)", kit.cpuwork, against.cpuwork, compared, "%10.0f", "goal: at most 1% more");
  row("examples/hello, raw image (bytes)", kit.hello, against.hello, compared, "%10.0f", "goal: at most 256 more");
  row("an empty main, raw image (bytes)", kit.empty, against.empty, compared, "%10.0f", "");
  row("link of examples/hello (ms, median)", kit.linkhello, against.linkhello, compared, "%10.1f", "");
  row("link of bench/gba/printf.cpp (ms, median)", kit.linkprintf, against.linkprintf, compared, "%10.1f",
      "its library frames get wrappers: two links");
  std::printf("  %-52s %10s %10s\n", "the link's figure and the stack's use (bytes)", "figure", "used");
  std::string folder = buildprogram(KIT_DIR, {"examples/hello", EXAMPLES_DIR "/hello/main.cpp", "", {}});
  depthsof("examples/hello, with its ee.dat", folder, readfile(EXAMPLES_DIR "/hello/ee.dat"), 120);
  removetree(folder);
  folder = buildprogram(KIT_DIR, {"bench/gba/cpuwork.cpp", CPUWORK_PROGRAM, "", {}});
  depthsof("bench/gba/cpuwork.cpp", folder, "", 300);
  removetree(folder);
  if (compared) std::printf("  other kit: %s\n", other.c_str());
  std::printf("\n");
  std::fflush(stdout);
}
