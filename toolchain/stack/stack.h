// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// The stack a linked GBA program needs and the stack it has. The need is
// the deepest chain of direct calls from the program's entry (AgbMain or
// main, the static constructors, exit) plus, for a program with the kit's
// interrupt dispatcher, the deepest chain of its IntrTable's handlers with
// the dispatcher's frame: an interrupt may come at the entry's deepest.
// Recursion and calls through pointers cannot be added up: they are named.
// A second figure, the bound, also follows each call through a pointer to
// every function whose address the program keeps (in its data, or as a
// constant of its code): a call through a pointer can reach no other.
// What only runs once the program has failed (the stop) is not counted.
// The stack it has runs from its top down to the stack guard's top; the
// guard, below, holds the largest locals of a frame that no check covers
// and the largest push (or frame without one) below them, so that any
// stack going on past it writes into it first. A frame is
// covered by its own check (the compiler plugin's) or by a check before it
// deep enough for the calls down to it: a wrapper the link can put in front
// of a function of the libraries (wraps: which, and how deep).
#pragma once

#include "elf.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The threshold: a frame larger than this checks the stack's limit before
// it is made (the kit's compiler plugin puts the check in). The same
// number is in toolchain/check/stackcheck.cpp.
const int64_t checkedframes = 64;

// One link of a call chain: a function and its own frame's deepest.
struct chainlink {
  std::string name;
  int64_t frame = 0;
};

// What the analysis found.
struct stackreport {
  int64_t entryneed = 0;               // the deepest chain from the entry
  std::vector<chainlink> entrychain;
  int64_t interruptneed = 0;           // the dispatcher's frame and the deepest handler's chain; 0 without
  std::vector<chainlink> interruptchain;
  int64_t need = 0;                    // both together
  int64_t bound = 0;                   // the same with calls through pointers followed
  std::vector<chainlink> boundchain;   // the chain of the bound, an interrupt's after the entry's
  bool hasstack = false;               // the program has the kit's start-up code and stack
  uint32_t top = 0;                    // where the stack starts (its highest address)
  uint32_t guardstart = 0;             // the guard's lowest address: the end of the program's IWRAM
  int64_t guard = 0;                   // the guard's size
  int64_t available = 0;               // the stack there is: from top down to the guard's top
  int64_t largestunchecked = 0;        // the largest frame no check covers, and its function
  std::string largestuncheckedname;
  std::map<std::string, int64_t> wraps;  // where a wrapper's check would cover such frames, and how deep
  std::vector<std::string> recursive;  // functions on a cycle of direct calls
  std::vector<std::string> indirect;   // functions that call through pointers
  std::vector<std::string> dynamic;    // functions whose frames have a size known only at run time
  std::vector<std::string> unhandled;  // IntrTable entries set at run time, mode switches, code not followed
};

// Analyses the program; with listing, prints each function's frame, calls
// and what could not be followed.
stackreport analysestack(const elfprogram &program, bool listing = false);
