// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Fake bin/objcopy.exe: `-O binary in.elf out.gba` writes our fixed ROM image.
#include "../fakeimage.h"
#include "fakestep.h"

#include <string>

int main(int argc, char **argv) {
  recordcall("objcopy", argc, argv);
  if (argc != 5) return 2;
  return fakestepfixed("objcopy", argv[3], argv[4], std::string(fakeimage));
}
