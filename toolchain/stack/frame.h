// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// One function of the program, followed along every path from its entry:
// the deepest its own frame goes, the calls it makes and how deep its
// frame is at each, and what could not be followed.
#pragma once

#include "elf.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

// A call from a function: where to and the depth of the caller's frame
// there; a tail call leaves by a branch instead.
struct callsite {
  uint32_t target = 0;
  int64_t depth = 0;
  bool tail = false;
  uint32_t from = 0;  // the call's address
};

// What a function does with the stack.
struct functionframe {
  uint32_t address = 0;  // its entry, bit 0 clear
  bool thumb = false;
  int64_t frame = 0;   // the deepest its own frame goes, in bytes
  int64_t pushed = 0;  // of it, what its first push writes at the frame's top (0 when it makes its frame otherwise)
  std::vector<callsite> calls;
  bool indirect = false;       // calls (or jumps to) an address held in a register or memory
  int64_t indirectdepth = 0;   // its frame's depth at the deepest such call
  bool dynamic = false;        // allocates stack of a size known only at run time
  bool modeswitch = false;     // changes the CPU's mode (its stack pointer is then another's)
  int64_t checkdepth = 0;      // how deep below its entry its check of the stack's limit reaches (0: none)
  bool incomplete = false;     // has code its paths could not be followed into
};

// The forms of the tables of Thumb switches: the compiler's helper that a
// switch calls finds its table right behind the call (its entries signed
// or unsigned bytes or halfwords, counted in halfwords from the table, or
// words, counted in bytes).
enum class casetable { signedbytes, unsignedbytes, signedhalves, unsignedhalves, words };

// What the analysis of a function needs to know of the program: the
// kit's routine a frame's check calls, and the helpers of Thumb switches.
struct programfacts {
  std::set<uint32_t> framechecks;  // the routine and the linker's veneers to it (from code in IWRAM)
  std::map<uint32_t, casetable> casehelpers;
  std::set<uint32_t> functionstarts;  // every function's entry, bit 0 clear
};

// Follows the function at address (bit 0 set for Thumb) of size bytes (0
// when not known: then up to its returns and jumps).
functionframe analysefunction(const elfprogram &program, const programfacts &facts, uint32_t address, uint32_t size);
