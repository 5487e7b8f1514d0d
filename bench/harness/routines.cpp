// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// The kit's memcpy, memset and division against the bus's limits
// (bench/gba/routines.cpp in mGBA), for the kit and, on request, for
// another kit beside it (one from before them: picolibc's and libgcc's).
#include "kitcomparisons.h"

#include "boot.h"
#include "files.h"
#include "kitbuild.h"
#include "kitprograms.h"
#include "run.h"

#include <cstdio>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

// What the program reported, by name.
std::map<std::string, unsigned long> measure(const std::string &kit) {
  std::string folder = buildprogram(kit, {"bench/gba/routines.cpp", ROUTINES_PROGRAM, "", {}});
  runresult fixed = packagewithkit(kit, folder, "kwt.gba", "");
  if (fixed.status != 0) throw std::runtime_error("gbafix failed: " + fixed.err);
  bootresult boot = bootrom(folder + "/kwt.gba", 600);
  removetree(folder);
  if (!boot.ok) throw std::runtime_error(boot.error);
  std::map<std::string, unsigned long> figures;
  for (const debugline &line : boot.debuglines) {
    std::istringstream fields(line.text);
    std::string name;
    unsigned long value = 0;
    if (fields >> name >> value) figures[name] = value;
  }
  if (!figures.count("done")) throw std::runtime_error("routines.cpp did not finish in 600 frames");
  return figures;
}

// A case, the bytes it moves (0 for a division), the fewest cycles the bus
// allows for it (0 when no figure is given), from the timing facts (IWRAM 1
// cycle an access, EWRAM 6 for 32 bits, VRAM 2 for 32 bits, ROM at WAITCNT
// 0x4317 4 for 32 sequential bits), and the case whose cycles are the
// call's own, which the net figures leave out.
struct routinecase {
  const char *name;
  const char *what;
  unsigned long bytes;
  unsigned long limit;
  const char *call;
};

const routinecase cases[] = {
    {"copy_iwram_iwram", "memcpy 4 KiB IWRAM to IWRAM", 4096, 2048, "copy_nothing"},
    {"copy_ewram_ewram", "memcpy 4 KiB EWRAM to EWRAM", 4096, 12288, "copy_nothing"},
    {"copy_rom_vram", "memcpy 4 KiB ROM to VRAM", 4096, 6144, "copy_nothing"},
    {"copy_iwram_vram", "memcpy 4 KiB IWRAM to VRAM", 4096, 3072, "copy_nothing"},
    {"set_iwram", "memset 4 KiB IWRAM", 4096, 1024, "set_nothing"},
    {"set_ewram", "memset 4 KiB EWRAM", 4096, 6144, "set_nothing"},
    {"set_vram", "memset 4 KiB VRAM", 4096, 2048, "set_nothing"},
    {"copy_iwram_1_apart", "memcpy 4 KiB IWRAM, 1 byte apart", 4096, 2048, "copy_nothing"},
    {"copy_iwram_3_apart", "memcpy 4 KiB IWRAM, 3 bytes apart", 4096, 2048, "copy_nothing"},
    {"copy_ewram_1_apart", "memcpy 4 KiB EWRAM, 1 byte apart", 4096, 12288, "copy_nothing"},
    {"copy_8_bytes", "memcpy 8 bytes IWRAM, a call", 8, 0, nullptr},
    {"copy_16_bytes", "memcpy 16 bytes IWRAM, a call", 16, 0, nullptr},
    {"copy_64_bytes", "memcpy 64 bytes IWRAM, a call", 64, 0, nullptr},
    {"divide_unsigned", "32-bit unsigned division, mean of 64", 0, 0, "call_nothing"},
    {"divide_signed", "32-bit signed division, mean of 64", 0, 0, "call_nothing"},
    {"divide_64_bit", "64-bit unsigned division (libgcc's), mean of 64", 0, 0, nullptr},
};

// A figure by name, 0 when the program did not report it.
unsigned long figure(const std::map<std::string, unsigned long> &figures, const char *name) {
  auto found = name ? figures.find(name) : figures.end();
  return found == figures.end() ? 0 : found->second;
}

}  // namespace

void reportroutines(const std::string &other) {
  std::printf("9. The kit's memcpy, memset and division (IWRAM) against the bus's limits; cycles\n");
  const std::map<std::string, unsigned long> kit = measure(KIT_DIR);
  std::map<std::string, unsigned long> against;
  const bool compared = !other.empty();
  if (compared) against = measure(other);
  std::printf("  %-48s %8s %8s %8s %8s %8s", "", "kit", "net", "limit", "net/lim", "c/byte");
  if (compared) std::printf(" %9s %8s", "other kit", "speedup");
  std::printf("\n");
  for (const routinecase &c : cases) {
    const unsigned long cycles = figure(kit, c.name);
    const unsigned long net = cycles - figure(kit, c.call);
    std::printf("  %-48s %8lu %8lu", c.what, cycles, net);
    if (c.limit)
      std::printf(" %8lu %8.2f", c.limit, double(net) / double(c.limit));
    else
      std::printf(" %8s %8s", "-", "-");
    if (c.bytes >= 4096)
      std::printf(" %8.3f", double(net) / double(c.bytes));
    else
      std::printf(" %8s", "-");
    if (compared) {
      const unsigned long before = figure(against, c.name);
      std::printf(" %9lu %8.2f", before, cycles ? double(before) / double(cycles) : 0.0);
    }
    std::printf("\n");
  }
  std::printf("  net: less the call from the program's code in ROM (%lu cycles for a copy of nothing, %lu for a\n"
              "  call of a function in IWRAM that does nothing)\n",
              figure(kit, "copy_nothing"), figure(kit, "call_nothing"));
  std::printf("  goals: bulk copies and sets within 15%% of the limit (IWRAM to IWRAM at most 0.6 a byte, EWRAM to\n"
              "  EWRAM 3.45); 1 and 3 bytes apart at most 2.5 times aligned; small copies no slower than before;\n"
              "  32-bit division at most 100 cycles on average\n");
  if (compared) std::printf("  other kit: %s\n", other.c_str());
  std::printf("\n");
  std::fflush(stdout);
}
