// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
#include "arguments.h"

#include <cstdio>
#include <cstring>

bool readbenchargs(int argc, char **argv, const char *usage, benchargs &args) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--quick") == 0) {
      args.quick = true;
    } else if (std::strcmp(argv[i], "--against") == 0 && i + 1 < argc) {
      // Takes the next word as the path, whatever it looks like; --against as the last word has
      // none and falls through to the usage message.
      args.against = argv[++i];
    } else {
      std::fprintf(stderr, "%s\n", usage);
      return false;
    }
  }
  return true;
}
