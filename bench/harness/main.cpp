// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// velmorabench: the comparisons behind `make bench`. Figures are printed,
// never judged here; --quick runs fewer repetitions, --against TOOL adds the
// tool against another build of it (its velmoragba-nopause).
#include "arguments.h"
#include "comparisons.h"

#include <cstdio>
#include <exception>

int main(int argc, char **argv) {
  benchargs args;
  if (!readbenchargs(argc, argv, "usage: velmorabench [--quick] [--against TOOL]", args)) return 2;
  try {
    comparetooloverhead(args.quick ? 5 : 41);
    if (!args.against.empty()) comparetoolbuilds(args.quick ? 5 : 201, args.against);
    comparejoin(args.quick ? 3 : 15);
    compareheaderfix(args.quick ? 5 : 61);
    comparememory(args.quick ? 1 : 3);
  } catch (const std::exception &error) {
    std::fprintf(stderr, "velmorabench: %s\n", error.what());
    return 1;
  }
  return 0;
}
