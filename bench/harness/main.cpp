// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// velmorabench: the comparisons behind `make bench`. Figures are printed,
// never judged here; --quick runs fewer repetitions, --against TOOL adds the
// tool against another build of it (its velmoragba-nopause).
#include "comparisons.h"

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
      std::fprintf(stderr, "usage: velmorabench [--quick] [--against TOOL]\n");
      return 2;
    }
  }
  try {
    comparetooloverhead(quick ? 5 : 41);
    if (!against.empty()) comparetoolbuilds(quick ? 5 : 201, against);
    comparejoin(quick ? 3 : 15);
    compareheaderfix(quick ? 5 : 61);
    comparememory(quick ? 1 : 3);
  } catch (const std::exception &error) {
    std::fprintf(stderr, "velmorabench: %s\n", error.what());
    return 1;
  }
  return 0;
}
