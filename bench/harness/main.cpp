// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// velmorabench: the comparisons behind `make bench`. Figures are printed,
// never judged here; --quick runs fewer repetitions.
#include "comparisons.h"

#include <cstdio>
#include <cstring>
#include <exception>

int main(int argc, char **argv) {
  bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
  try {
    comparetooloverhead(quick ? 5 : 41);
    comparejoin(quick ? 3 : 15);
    compareheaderfix(quick ? 5 : 61);
    comparememory(quick ? 1 : 3);
  } catch (const std::exception &error) {
    std::fprintf(stderr, "velmorabench: %s\n", error.what());
    return 1;
  }
  return 0;
}
