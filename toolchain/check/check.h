// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The kit's compile-time checks, run inside the ARM compiler (cc1 and
// cc1plus) as a GCC plugin: what a GBA program does that only works by luck
// gets a warning in the compiler's own form, and the build goes on. It also
// tells the link when the program's entry never returns (entry.cpp).
#pragma once

// GCC's headers, in the order its plugins need them.
#include "gcc-plugin.h"
#include "tree.h"
#include "tree-iterator.h"
#include "c-family/c-common.h"
#include "diagnostic-core.h"

// Warns where a function reads or writes an I/O register through a pointer
// to non-volatile memory.
void checkregisters(tree function);

// Notes the empty loops of a function that touch nothing but its local
// scalar variables; the pass below warns about those the optimisers delete.
void checkloops(tree function);

// The pass, run after the optimisers, that warns about the noted loops
// gone from their function.
opt_pass *makeloopspass();

// At the end of the file: warns about the noted loops of functions the pass
// never saw (inlined everywhere, or never used) that no function kept.
void checkunusedloops();

// The pass, run after the optimisers, that notes whether the program's
// entry (AgbMain or main) can return.
opt_pass *makeentrypass();

// At the end of the file: when its entry never returns, defines
// __gba_after_entry, so that the link leaves exit out (entry.cpp).
void defineafterentry();

// The pass, run once the prologue is made, that puts a check of the stack's
// limit before the prologue of a function whose frame is large.
opt_pass *makestackcheckpass();

// Has the compiler work out each function's frame, which the stack check
// needs (as -fstack-usage does, without its file).
void keepstackusage();

// Warns when a declaration is a link switch the linker cannot see.
void checkswitch(tree declaration);

// Warns where the address of a packed member is taken into a pointer or
// reference whose type needs more alignment than the member is sure of.
void checkpacked(tree function);

// Warns where a printf or scanf format written into a call holds a
// conversion the kit's C library does not do.
void checkformats(tree function);

// Where a warning goes: the place of use, out of any macro expansion.
location_t placeofuse(location_t where);

// Whether a warning of this kind was already given on the line of where;
// marks it given.
bool alreadywarned(const char *kind, location_t where);

// The macro, if any, that location where (or the start of its range) was
// spelled in, as " (macro 'NAME', defined at FILE:LINE)"; else "".
std::string macroorigin(location_t where);

// The expression under conversions, location wrappers and saved values.
tree stripped(tree expression);
