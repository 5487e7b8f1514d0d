// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// A compiler that does no work: "-c" leaves main.o, "-o NAME" leaves NAME.
#include "writefile.h"

#include <cstring>

int main(int argc, char **argv) {
  for (int i = 1; i < argc; i++) {
    if (std::strcmp(argv[i], "-c") == 0)
      return writeoutput("main.o", 64);
    if (std::strcmp(argv[i], "-o") == 0 && i + 1 < argc)
      return writeoutput(argv[i + 1], 64);
  }
  return 1;
}
