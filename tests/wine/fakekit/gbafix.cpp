// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Fake tools/gbafix.exe: needs the ROM named first and leaves its bytes as they are.
#include "fakestep.h"

int main(int argc, char **argv) {
  recordcall("gbafix", argc, argv);
  if (argc < 2) return 2;
  return fakestep("gbafix", argv[1], argv[1], "");
}
