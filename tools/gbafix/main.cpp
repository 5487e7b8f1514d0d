// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// gbafix: stamps a Game Boy Advance cartridge header into a ROM file.
#include "options.h"
#include "romfile.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char **argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  fixoptions options;
  std::string error;
  if (!parseoptions(args, options, error)) {
    std::fprintf(stderr, "gbafix: %s\n%s\n", error.c_str(), usageline());
    return 1;
  }
  if (!fixromfile(options, error)) {
    std::fprintf(stderr, "gbafix: %s\n", error.c_str());
    return 1;
  }
  std::printf("gbafix: header of %s fixed\n", options.path.c_str());
  return 0;
}
