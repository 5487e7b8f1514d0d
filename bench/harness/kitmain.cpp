// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// velmorakitbench: the comparisons of the kit's choices behind `make bench`.
// Figures are printed, never judged here; --quick runs fewer repetitions,
// --against KIT puts another kit's C library figures beside the kit's.
#include "kitcomparisons.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

int main(int argc, char **argv) {
  bool quick = false;
  std::string against;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--quick") == 0) {
      quick = true;
    } else if (std::strcmp(argv[i], "--against") == 0 && i + 1 < argc) {
      against = argv[++i];
    } else {
      std::fprintf(stderr, "usage: velmorakitbench [--quick] [--against KIT]\n");
      return 2;
    }
  }
  try {
    comparecompilerworkarounds();
    comparekitchecks(quick ? 5 : 21);
    reportclibrary(against);
  } catch (const std::exception &error) {
    std::fprintf(stderr, "velmorakitbench: %s\n", error.what());
    return 1;
  }
  return 0;
}
