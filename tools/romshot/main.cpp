// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// romshot: boots a GBA ROM in mGBA headless, prints the header title and
// game code as the emulator reads them, saves the frame and compares it,
// and prints what the program sent to mGBA's debug log and the words of
// IWRAM asked for.
#include "boot.h"
#include "picture.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Prints how to call the program.
int usage() {
  std::fprintf(stderr,
               "usage: romshot ROM [--frames N] [--png OUT.png] [--expect EXPECTED.png] [--log] [--peek IWRAM-ADDRESS]...\n");
  return 2;
}

// The number of frames a text asks for: a whole number from 1 to 100000, else 0.
int framecount(const char *text) {
  char *end = nullptr;
  errno = 0;
  long count = std::strtol(text, &end, 10);
  if (errno != 0 || end == text || *end != '\0' || count < 1 || count > 100000) return 0;
  return static_cast<int>(count);
}

}  // namespace

int main(int argc, char **argv) {
  std::string rom, out, expect;
  int frames = 60;
  bool log = false;
  std::vector<unsigned long> peeks;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    bool hasvalue = i + 1 < argc;
    if (arg == "--frames" && hasvalue) {
      frames = framecount(argv[++i]);
    } else if (arg == "--png" && hasvalue) {
      out = argv[++i];
    } else if (arg == "--expect" && hasvalue) {
      expect = argv[++i];
    } else if (arg == "--log") {
      log = true;
    } else if (arg == "--peek" && hasvalue) {
      peeks.push_back(std::strtoul(argv[++i], nullptr, 0));
    } else if (!arg.empty() && arg[0] != '-' && rom.empty()) {
      rom = arg;
    } else {
      return usage();
    }
  }
  if (rom.empty() || frames < 1) return usage();

  bootresult run = bootrom(rom, frames);
  if (!run.ok) {
    std::fprintf(stderr, "romshot: %s\n", run.error.c_str());
    return 2;
  }
  std::printf("title: %s\ncode: %s\n", run.title.c_str(), run.code.c_str());
  if (log)
    for (const debugline &line : run.debuglines) std::printf("log %d: %s\n", line.level, line.text.c_str());
  for (unsigned long address : peeks) {
    const unsigned long at = address - 0x03000000;
    if (address < 0x03000000 || at + 4 > run.iwram.size()) return usage();
    const unsigned long word = run.iwram[at] | run.iwram[at + 1] << 8 | run.iwram[at + 2] << 16 |
                               static_cast<unsigned long>(run.iwram[at + 3]) << 24;
    std::printf("0x%08lX: %lu\n", address, word);
  }
  std::string error;
  if (!out.empty()) {
    if (!writepng(out, run.frame, error)) {
      std::fprintf(stderr, "romshot: %s\n", error.c_str());
      return 2;
    }
    std::printf("frame %d: %s\n", frames, out.c_str());
  }
  if (!expect.empty()) {
    picture expected;
    if (!readpng(expect, expected, error)) {
      std::fprintf(stderr, "romshot: %s\n", error.c_str());
      return 2;
    }
    unsigned long differ = differentpixels(run.frame, expected);
    if (differ != 0) {
      std::printf("frame differs from %s in %lu pixels\n", expect.c_str(), differ);
      return 1;
    }
    std::printf("frame matches %s\n", expect.c_str());
  }
  return 0;
}
