// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// A header fixer that does no work beyond checking that its ROM is there.
#include <cstdio>

int main(int argc, char **argv) {
  if (argc < 2)
    return 1;
  std::FILE *rom = std::fopen(argv[1], "r+b");
  if (rom == nullptr)
    return 1;
  std::fclose(rom);
  return 0;
}
