// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Fake lib/gcc-lib/arm-agb-elf/3.2.2/cc1plus.exe, the compiler proper that the fake gcc.exe
// starts: `x.cpp -o x.o` compiles x.cpp into x.o. It imports fakeiconv.dll from bin, so
// it starts only when bin is on PATH, as DevKit Advance's own cc1plus.exe does.
#include "fakeiconv.h"
#include "fakestep.h"

#include <string>

int main(int argc, char **argv) {
  if (argc != 4 || std::string(argv[2]) != "-o") return 2;
  return fakestep("gcc-c", argv[1], argv[3], fakeobjectheader());
}
