// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Every command line the build run hands to the command interpreter, in one place.
#pragma once

// The commands form a chain in which each output feeds the next: main.cpp, main.o, main.elf,
// main.gba, then kwt.gba once ee.dat is appended. The tests compare these strings exactly,
// including letter case.
constexpr const char *cleanupcommands[] = {
    "del *.gba>nul",
    "del *.o>nul",
    "del *.elf>nul",
    "del *.sav>nul",
};
constexpr const char *clearscreencommand = "CLS";

constexpr const char *compilecommand = "C:\\devkitadv\\bin\\gcc -c -O3 -mthumb-interwork main.cpp";
constexpr const char *linkcommand = "C:\\devkitadv\\bin\\gcc -marm -mthumb-interwork -o main.elf main.o";
constexpr const char *imagecommand = "C:\\devkitadv\\bin\\objcopy -O binary main.elf main.gba";

// The /b switch joins the files as binary, so a 0x1A byte in the ROM is not taken as an end of
// file.
constexpr const char *joincommand = "copy /b main.gba+ee.dat kwt.gba>nul";
constexpr const char *partialromdeletecommand = "del kwt.gba>nul";
constexpr const char *intermediatedeletecommands[] = {
    "del main.gba>nul",
    "del main.o>nul",
    "del main.elf>nul",
};
constexpr const char *headerfixcommand = "C:\\devkitadv\\tools\\gbafix kwt.gba -tKWT_Advance -cKWTA -v1>nul";
constexpr const char *closingpausecommand = "PAUSE";
constexpr const char *closingclearcommand = "cls";

constexpr const char *diagnosispausecommand = "pause";
