// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Our GBA test programs built with the kit and run in mGBA: the program
// becomes main.cpp in a temporary folder with the headers of programs/
// beside it, is built with the tool's command lines, joined with its ee.dat
// as the tool does, and booted over junk-filled working RAM, so what the
// start-up code leaves in RAM is what the program sees.
#pragma once

#include "boot.h"
#include "files.h"
#include "picture.h"

#include <ostream>
#include <string>
#include <vector>

// What the kit's link worked out of a program's stack (lib/gbastack
// --print): the deepest chain of direct calls, the same with calls through
// pointers followed (the bound), the stack there is and where it lies, and
// whether the program has recursion; and the link's warnings.
struct stackfigures {
  long long need = -1;
  long long bound = -1;
  long long available = -1;
  unsigned long guardstart = 0;
  unsigned long top = 0;
  bool recursive = false;
  std::string linkwarnings;
};

// How a program's run went.
struct programrun {
  std::string failure;    // why the program did not run (a build step's messages); empty when it ran
  bytes image;            // the raw image, main.gba
  bool looksmultiboot{};  // whether mGBA takes kwt.gba for a multiboot image
  bootresult boot;        // the emulator's run of kwt.gba
  stackfigures stack;     // the link's figures
};

// How deep the program's stack went in the run: from its top down to the
// lowest word that no longer holds the fill the start-up code put there.
long long stackused(const programrun &run);

// Builds source as main.cpp with the kit (compileextra at the end of the
// compile command line), joins eedat after its image and boots the ROM for
// frames frames, loaded as given.
programrun runprogramwithkit(const std::string &source, const std::string &eedat = "",
                             loadas load = loadas::detect, const std::vector<std::string> &compileextra = {},
                             int frames = 60);

// Builds source as C, main.c, and boots it as runprogramwithkit does.
programrun runcprogramwithkit(const std::string &source);

// Builds source as runprogramwithkit does and runs it until the CPU halts
// (the program has ended), for at most maxframes frames.
programrun runprogramtohalt(const std::string &source, int maxframes = 600);

// The level of mGBA's log at which the kit says, as a program ends, how
// deep its stack went (debug).
const int stackdepthlevel = 4;

// What the program wrote to its standard output and error through
// programs/debugout.h's _write, one entry a line: the file's number, a
// colon and the line (and the stop's lines, when it stopped).
std::vector<std::string> outputlines(const programrun &run);

// Whether the square of check index (see programs/checks.h) shows white.
bool checkshown(const picture &frame, int index);

// Whether the screen around the squares is green: the program saw every check hold.
bool allchecksshown(const picture &frame);

// One of our check programs and the names of its checks, in the order of its squares.
struct checkprogram {
  const char *name;
  const char *file;  // in toolchain/tests/programs
  std::vector<const char *> checks;
  std::string eedat;
  std::string prelude{};  // lines put before the file, such as #define lines choosing a variant
  bool halts = false;     // whether the program ends, halted, after its checks; else it loops
  int frames = 60;        // how long it runs
};

// Shows a check program by its name in test output.
void PrintTo(const checkprogram &program, std::ostream *os);

// Runs a check program and expects every one of its squares white, no more
// squares, the program's own summary green, and the program still running
// or halted as it should be; its image must not pass for a multiboot image.
// And of its stack: no warning from the link, and, unless it has
// recursion, the link's bound at least as deep as the stack went.
void expectallchecks(const checkprogram &program);
