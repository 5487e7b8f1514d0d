// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// The stack guard: four words at the lowest end of the program's stack in
// IWRAM, where the program's IWRAM sections end (or its IWRAM heap does),
// put there by the start-up code, each the guard's address inverted. A
// stack that grows past its end into the program's data writes over them
// unless every frame it pushes there leaves those 16 bytes alone. The
// kit's interrupt dispatcher checks them at every interrupt it handles
// (start/crt0.s), and exit at the program's end (end/exit.cpp); a broken guard
// stops the program with a stack overflow.
#include "runtime.h"
#include "stoplayout.h"

extern "C" {

// Where the guard is: set by the start-up code, moved by raisestackguard.
extern uint32_t *__stack_guard;  // NOLINT(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)

// The dispatcher's own copy of where the guard is, in IWRAM where it runs,
// when the program has the dispatcher.
extern uint32_t *__intrdispatch_guard __attribute__((weak));  // NOLINT(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)

// The top of the program's stack (the start-up code's word, or the program's own).
extern const uint32_t __sp_usr_initial_value;  // NOLINT(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)

// Stops the program with a stack overflow found at an interrupt (where 1)
// or at its end (where 2). The dispatcher calls it on the stack's top, in
// system mode.
[[noreturn]] void __gba_stack_overflow(int where);  // NOLINT(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
}

namespace {

// The guard's words, and where the stop found it broken.
const int guardwords = 4;
const int atinterrupt = 1;

}  // namespace

bool kitruntime::stackguardintact() {
  const uint32_t expected = ~reinterpret_cast<uintptr_t>(__stack_guard);
  for (int i = 0; i < guardwords; ++i)
    if (__stack_guard[i] != expected) return false;
  return true;
}

void __gba_stack_overflow(int where) {
  const uintptr_t guard = reinterpret_cast<uintptr_t>(__stack_guard);
  const uintptr_t bottom = guard + guardwords * 4;
  const uintptr_t top = __sp_usr_initial_value;
  const uintptr_t args[] = {guard, reinterpret_cast<uintptr_t>(where == atinterrupt ? "an interrupt" : "the end"),
                            top - bottom, top, bottom};
  kitruntime::message details;
  kitruntime::format(details, "The stack grew past its end into the data below it: the guard at \1 was broken at \3.",
                     args);
  if (top > bottom) kitruntime::format(details, "\nThe stack had \2 bytes, from \1 down to \1.", args + 2);
  kitruntime::stop(stoplayout::stackoverflow, "Stack overflow", details.text, 139);
}

void kitruntime::raisestackguard(uintptr_t limit) {
  const uintptr_t guard = (limit + 3) & ~uintptr_t{3};
  if (guard < 0x03000000 || guard > 0x03008000 || guard <= reinterpret_cast<uintptr_t>(__stack_guard)) return;
  uint32_t here = 0;
  if (guard + guardwords * 4 > reinterpret_cast<uintptr_t>(&here)) return;
  uint32_t *moved = reinterpret_cast<uint32_t *>(guard);  // NOLINT(performance-no-int-to-ptr): an IWRAM address
  for (int i = 0; i < guardwords; ++i) moved[i] = ~guard;
  __stack_guard = moved;
  if (&__intrdispatch_guard) __intrdispatch_guard = moved;
}
