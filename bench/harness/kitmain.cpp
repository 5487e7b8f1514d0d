// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// velmorakitbench: the comparisons of the kit's choices behind `make bench`.
// Figures are printed, never judged here; --quick runs fewer repetitions,
// --against KIT puts another kit's C library figures beside the kit's.
#include "arguments.h"
#include "kitcomparisons.h"

#include <cstdio>
#include <exception>

int main(int argc, char **argv) {
  benchargs args;
  if (!readbenchargs(argc, argv, "usage: velmorakitbench [--quick] [--against KIT]", args)) return 2;
  try {
    comparecompilerworkarounds();
    comparekitchecks(args.quick ? 5 : 21);
    reportclibrary(args.against);
    reportstops(args.against);
    reportroutines(args.against);
    reportstack(args.against, args.quick ? 3 : 21);
    reportplacement(args.quick ? 3 : 11);
  } catch (const std::exception &error) {
    std::fprintf(stderr, "velmorakitbench: %s\n", error.what());
    return 1;
  }
  return 0;
}
