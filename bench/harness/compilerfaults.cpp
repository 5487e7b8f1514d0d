// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// What the kit's workarounds for compiler faults cost: our GBA programs built
// with the kit as it is and with the faulty pass turned back on, their raw
// image sizes (which the kit pads to 256 bytes) and the code and read-only
// data of main.o alone, and the CPU cycles of bench/gba/cpuwork.cpp as the
// GBA's own timers count them in mGBA. The emulator is deterministic: one
// run a side.
#include "kitcomparisons.h"

#include "files.h"
#include "kitprograms.h"
#include "run.h"

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// examples/hello, the kit's check programs (one variant each) and the CPU workload.
std::vector<benchprogram> programs() {
  std::vector<benchprogram> all = {{"examples/hello", EXAMPLES_DIR "/hello/main.cpp", "", {}}};
  const std::vector<std::string> headers = {PROGRAMS_DIR "/checks.h", PROGRAMS_DIR "/hardware.h"};
  const struct {
    const char *file, *prelude;
  } checks[] = {{"cartrom.cpp", ""},
                {"cplusplus.cpp", ""},
                {"ending.cpp", "#define ENDING exit(0)\n"},
                {"entry.cpp", "#define ENTRY 1\n"},
                {"ewramdata.cpp", ""},
                {"farcall.cpp", ""},
                {"heap.cpp", ""},
                {"interrupts.cpp", "#define HANDLER 1\n"},
                {"intrtable.cpp", ""},
                {"iwramarray.cpp", "#define ARRAYSIZE 31488\n"},
                {"iwramheap.cpp", ""},
                {"memory.cpp", ""},
                {"multiboot.cpp", ""},
                {"overlays.cpp", ""},
                {"partialpre.cpp", ""},
                {"startup.cpp", ""}};
  for (const auto &check : checks)
    all.push_back({std::string("programs/") + check.file, std::string(PROGRAMS_DIR "/") + check.file, check.prelude,
                   headers});
  all.push_back({"bench/gba/cpuwork.cpp", CPUWORK_PROGRAM, "", {}});
  return all;
}

// Builds a program with the kit in a fresh folder; the folder holds main.gba after.
std::string build(const benchprogram &program, const std::vector<std::string> &extra) {
  return buildprogram(KIT_DIR, program, extra);
}

// The bytes of code and read-only data in the object file folder/main.o (size's "text").
unsigned long objectcode(const std::string &folder) {
  runresult r = runprogram(ARM_SIZE, {"-B", "main.o"}, folder);
  std::size_t line = r.out.find('\n');
  if (r.status != 0 || line == std::string::npos) throw std::runtime_error("size failed: " + r.err);
  return std::stoul(r.out.substr(line + 1));
}

// Percent by which after exceeds before.
double percent(double after, double before) { return before != 0 ? (after - before) * 100 / before : 0; }

}  // namespace

void comparecompilerworkarounds() {
  const std::vector<std::string> passon = {"-ftree-partial-pre"};
  std::printf("5. The kit's -fno-tree-partial-pre (GCC 12.2's partial-PRE wrong-code fault):\n"
              "   the kit as it is against the pass turned back on; bytes of the raw image and of main.o's code\n");
  std::printf("  %-26s %9s %9s %8s %9s %9s %8s\n", "program", "image", "pass on", "change", "code", "pass on",
              "change");
  unsigned long imagekit = 0, imageon = 0, codekit = 0, codeon = 0;
  unsigned long cycleskit = 0, cycleson = 0;
  for (const benchprogram &program : programs()) {
    std::string kit = build(program, {});
    std::string on = build(program, passon);
    unsigned long sizekit = readbytes(kit + "/main.gba").size(), sizeon = readbytes(on + "/main.gba").size();
    unsigned long objectkit = objectcode(kit), objecton = objectcode(on);
    imagekit += sizekit;
    imageon += sizeon;
    codekit += objectkit;
    codeon += objecton;
    std::printf("  %-26s %9lu %9lu %+7.2f%% %9lu %9lu %+7.2f%%\n", program.name.c_str(), sizekit, sizeon,
                percent(double(sizekit), double(sizeon)), objectkit, objecton,
                percent(double(objectkit), double(objecton)));
    if (program.source == CPUWORK_PROGRAM) {
      cycleskit = cyclesshown(KIT_DIR, kit);
      cycleson = cyclesshown(KIT_DIR, on);
    }
    removetree(kit);
    removetree(on);
  }
  std::printf("  %-26s %9lu %9lu %+7.2f%% %9lu %9lu %+7.2f%%\n", "all", imagekit, imageon,
              percent(double(imagekit), double(imageon)), codekit, codeon, percent(double(codekit), double(codeon)));
  std::printf("  %-26s %9lu %9lu %+7.2f%%\n", "cpuwork.cpp, CPU cycles", cycleskit, cycleson,
              percent(double(cycleskit), double(cycleson)));
  std::printf("  goal: under 1%% more bytes and cycles with the pass off\n\n");
  std::fflush(stdout);
}
