// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// velmoragbarun: runs a GBA program the kit built, the way DejaGnu's board
// for the GBA (boards/gba.exp) loads a test of GCC's suites. The ELF file
// becomes a raw image (the kit's objcopy), which boots headless in mGBA over
// junk-filled working RAM until the CPU halts. The program was linked with
// harness.o, which sends its standard output and, at the end, "exit
// <status>" through mGBA's debug output: the output goes to standard
// output, and the status is this program's. A program that does not end
// within its time fails with status 124, one that halts without a status
// with 125, each saying so on standard error.
//   velmoragbarun KIT PROGRAM.elf [FRAMES]
#include "boot.h"
#include "process.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char **argv) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: velmoragbarun KIT PROGRAM.elf [FRAMES]\n");
    return 2;
  }
  const std::string kit = argv[1], elf = argv[2];
  // Ten minutes of GBA time unless told otherwise.
  char *end = nullptr;
  const long asked = argc == 4 ? std::strtol(argv[3], &end, 10) : 36000;
  if ((argc == 4 && *end != '\0') || asked < 1 || asked > 10000000) {
    std::fprintf(stderr, "velmoragbarun: FRAMES is a whole number from 1, not \"%s\"\n", argv[3]);
    return 2;
  }
  const int frames = static_cast<int>(asked);
  const std::string gba = elf + ".gba";
  const commandresult image = runcommand({kit + "/bin/objcopy", "-O", "binary", elf, gba}, ".");
  if (image.status != 0) {
    std::fprintf(stderr, "%svelmoragbarun: %s/bin/objcopy could not make %s\n", image.output.c_str(), kit.c_str(),
                 gba.c_str());
    return 2;
  }
  const bootresult run = bootuntilhalt(gba, frames, startingram::junk);
  (void)std::remove(gba.c_str());  // a raw image left behind is only litter
  if (!run.ok) {
    std::fprintf(stderr, "velmoragbarun: %s\n", run.error.c_str());
    return 2;
  }
  for (const debugline &line : run.debuglines) {
    if (line.level == 1 && line.text.rfind("exit ", 0) == 0) {
      std::fflush(stdout);
      return static_cast<int>(std::strtol(line.text.c_str() + 5, nullptr, 10)) & 0xFF;
    }
    if (line.level == 3) std::printf("%s\n", line.text.c_str());
  }
  std::fflush(stdout);
  if (run.halted) {
    std::fprintf(stderr, "velmoragbarun: halted without an exit status\n");
    return 125;
  }
  std::fprintf(stderr, "velmoragbarun: no exit within %d frames (%d s of GBA time)\n", frames, frames / 60);
  return 124;
}
