// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// What the ARM and the Thumb decoders share: the registers with a role of
// their own, known values, and how a result, a call or a bx lands in the
// state of a path.
#pragma once

#include "decode.h"

#include <cstdint>

// The stack pointer, the link register and the program counter.
const int sp = 13;
const int lr = 14;
const int pc = 15;

// A value not known.
regvalue unknownvalue();

// A constant, kept to 32 bits.
regvalue constantvalue(int64_t v);

// Sets register r to value; the stack pointer's offset follows (and is
// lost to a value not relative to the entry's), the pc is left to the flow.
void setregister(pathstate &state, effect &e, int r, regvalue value);

// What a call leaves: the argument and scratch registers and lr unknown.
void aftercall(pathstate &state);

// A known address to go to, from a register's value: a call or a jump to
// it when it is a constant, else one through a pointer.
void toaddress(effect &e, const regvalue &value, bool call);

// bx rm, whose value is target: a return (through lr, or the return
// address the prologue saved, back at the entry's stack pointer) unless a
// mov lr, pc came before; else a call or a jump.
void branchexchange(pathstate &state, effect &e, int rm, const regvalue &target, bool linkset);

// The number of bits set.
int bitcount(uint32_t bits);
