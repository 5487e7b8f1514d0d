// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Which input sections of code go to IWRAM: those the profile run found
// the CPU in most for their size, ARM code in ROM, within what IWRAM has
// to spare once the stack keeps what it needs.
#pragma once

#include "elf.h"
#include "map.h"
#include "profile.h"
#include "stack.h"

#include <cstdint>
#include <string>
#include <vector>

// A section chosen, with its share of the samples.
struct chosensection {
  inputsection section;
  std::string function;  // the function it begins with, as C++ spells it
  uint64_t samples = 0;
};

// The choice and what it was made within.
struct placement {
  std::vector<chosensection> chosen;
  uint64_t samples = 0;       // the samples of the run that found the CPU working, past the start-up code
  int64_t spare = 0;          // IWRAM the code could take
  int64_t reserve = 0;        // what the stack keeps
  int64_t measureddepth = 0;  // how deep the stack went in the run
  std::string skipped;        // why nothing was chosen, when so
};

// The stack the program keeps whatever code goes to IWRAM: the link's
// figure, twice the deepest the run measured and one KiB more, and at
// least the one KiB the linker script keeps.
int64_t stackreserve(const stackreport &stack, int64_t measured);

// How deep the stack went in the run: from its top down to the lowest word
// of IWRAM that no longer holds the start-up code's fill.
int64_t measureddepth(const profile &run, const stackreport &stack);

// Why the program keeps its code where it puts it, by a link switch (the
// kit's linker script sums them up in __gba_placement); empty when the
// link may place its hot code.
std::string switchedoff(const elfprogram &program);

// Chooses the sections of program (its map's sections) to place in IWRAM
// from the run, for a program that has not switched placement off.
placement choose(const elfprogram &program, const std::vector<inputsection> &sections, const profile &run,
                 const stackreport &stack);

// How a linker script names a chosen section: file(section), or
// archive:member(section) for an archive's member.
std::string scriptpattern(const inputsection &s);

// Whether the placed program still leaves the stack reserve bytes.
bool stillfits(const stackreport &stack, int64_t reserve);
