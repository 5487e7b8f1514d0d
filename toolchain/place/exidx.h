// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// The ARM exception index (.ARM.exidx): a table of pairs of words, one
// for each function that has unwinding information, which the C++
// unwinder searches by halves for the function an address falls in, so it
// must be sorted by address. The linker lays it out in the order of its
// input files; code in IWRAM (the program's own, or what the link placed
// there) lies below the ROM's, so the table comes out of order.
#pragma once

#include "elf.h"

// Sorts the table in program by the functions' addresses, rewriting each
// entry's place-relative offsets for its new place; false when the table
// cannot be read.
bool sortexidx(elfprogram &program);
