// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// The game as one file for the tool, which compiles main.cpp alone: the
// project's assembly and C files joined here, in the order a file needs
// them. gba.h comes in once, through its include guard.

#include "gba.h"

// fill.s is old ARM syntax; the compiler writes unified syntax, so switch
// there and back around it.
asm(".syntax divided\n.arm\n.include \"fill.s\"\n.syntax unified");

#include "draw.c"
#include "game.c"
