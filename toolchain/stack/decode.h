// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// What one ARM or Thumb instruction does to the stack and to the flow of
// the program, as much as the stack's analysis needs: pushes and pops,
// changes of the stack pointer, branches, calls and returns. Each register
// is followed as far as an instruction gives it a known value: a constant
// (an immediate or a literal from the code) or the stack pointer at the
// function's entry plus an offset (a frame pointer).
#pragma once

#include "elf.h"

#include <cstdint>
#include <vector>

// A register's value, as far as it is known: a constant, the stack
// pointer at the entry plus an offset, or a word popped off the stack (at
// the entry's stack pointer, the return address the prologue saved).
struct regvalue {
  enum kind { unknown, constant, stackrelative, popped } kind = unknown;
  int64_t value = 0;
};

// The state along one path through a function: the stack pointer's
// offset from its value at the entry (0 or below), the registers, whether
// the last instruction set lr to the return address (mov lr, pc), and the
// register and bound of the last compare with a constant (a switch's).
struct pathstate {
  int64_t sp = 0;
  regvalue regs[16];
  bool linkset = false;
  int lastcompare = -1;
  int64_t lastbound = 0;
};

// What an instruction does to the flow of the program.
enum class flow {
  next,          // goes on with the next instruction
  branch,        // to target (and the next one too when conditional)
  call,          // calls target, then the next instruction
  callindirect,  // calls through a register or memory, then the next
  jumpindirect,  // goes to an address held in a register or memory: a tail call or a computed jump
  table,         // a switch: to each of targets
  computed,      // to an address computed from the pc: somewhere in the function, not known where
  ret,           // returns
  stop           // what cannot be followed: an undefined or unknown encoding
};

// One instruction's effect.
struct effect {
  flow kind = flow::next;
  bool conditional = false;
  uint32_t target = 0;
  std::vector<uint32_t> targets;
  int length = 4;
  // The stack pointer was set to a value not known (an allocation of a
  // size computed at run time, or a value from memory).
  bool spunknown = false;
  // The CPU's mode or its interrupt state was changed (msr), so the stack
  // pointer may now be another mode's.
  bool modeswitch = false;
  // The bytes a push (a store that moves the stack pointer down over what
  // it stores) wrote just below the stack pointer.
  int64_t pushed = 0;
};

// Decodes the ARM instruction at address, updating state; the program
// gives literals and switch tables.
effect steparm(const elfprogram &program, uint32_t address, pathstate &state);

// The same for the Thumb instruction (or BL pair) at address.
effect stepthumb(const elfprogram &program, uint32_t address, pathstate &state);
