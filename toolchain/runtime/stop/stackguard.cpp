// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// The stack's end. The start-up code fills the program's stack in IWRAM,
// from its lowest end (where the program's IWRAM sections end, or its
// IWRAM heap does) up to its top, with STACKFILL; the guard is its lowest
// bytes (or, with the heap in IWRAM, the heap's top below it), from
// __stack_guard up to __gba_stack_limit, below which the stack pointer may
// not go. The link works out where the guard starts and its size. Three checks keep it so:
// a function whose frame is large compares its frame with the limit before
// it makes it (the kit's compiler plugin puts the check in); the guard, at
// least twice the largest frame without such a check, is written by any
// stack that goes past the limit and on into the data below (every frame
// that calls on pushes at its top); the kit's interrupt dispatcher looks
// at the interrupted stack pointer and at four words of the guard at every
// interrupt it handles (start/crt0.s), and exit at the whole guard at the
// program's end (end/exit.cpp). Any of them stops the program with a stack
// overflow, with what the link worked out of the stack the program needs
// (lib/gbastack writes it into __gba_stack_report) and how deep the stack
// went: the lowest word that no longer holds STACKFILL.
#include "runtime.h"
#include "stoplayout.h"

extern "C" {

// Where the guard starts and the lowest address the stack pointer may
// take, the guard's top: set by the start-up code, moved by raisestackguard.
extern uint32_t *__stack_guard;      // NOLINT(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
extern uintptr_t __gba_stack_limit;  // NOLINT(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)

// The dispatcher's own copies of where the guard is, of the limit and of
// where its check goes on, in IWRAM where it runs, when the program has it.
extern uint32_t *__intrdispatch_guard __attribute__((weak));  // NOLINT(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
extern uintptr_t __intrdispatch_limit __attribute__((weak));  // NOLINT(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
extern uint32_t *__intrdispatch_next __attribute__((weak));   // NOLINT(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)

// The top of the program's stack (the start-up code's word, or the program's own).
extern const uint32_t __sp_usr_initial_value;  // NOLINT(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)

// What the link worked out (lib/gbastack writes it): the deepest chain of
// calls it found, the stack the program has, what it could not count (1
// recursion, 2 calls through pointers) and in which function.
struct gbastackreport {
  uint32_t need;
  uint32_t available;
  uint32_t notcounted;
  char name[40];
};
// NOLINTNEXTLINE(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp): the name the link looks for
__attribute__((section(".rodata.__gba_stack_report"), used)) const volatile gbastackreport __gba_stack_report = {};

// Stops the program with a stack overflow found at an interrupt (where 1:
// by the guard when sp is 0, else by that stack pointer) or at its end
// (where 2). The dispatcher calls it on the stack's top, in system mode.
[[noreturn]] void __gba_stack_overflow(int where, uintptr_t sp);  // NOLINT(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)

// Stops the program whose frame's check at address check found that the
// frame would reach below the limit: limitandframe is the limit plus the
// frame's size (start/crt0.s calls it on the stack's top).
[[noreturn]] void __gba_stack_frame_overflow_stop(uintptr_t check, uintptr_t limitandframe);  // NOLINT(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
}

namespace {

// What fills the stack until it is used (start/crt0.s's STACKFILL).
const uint32_t stackfill = 0x57ACC0DE;
const int atinterrupt = 1;
const uint32_t notcountedrecursion = 1;

uint32_t *word(uintptr_t address) { return reinterpret_cast<uint32_t *>(address); }  // NOLINT(performance-no-int-to-ptr): IWRAM

// Adds to details the stack's extent, how deep it went, and what the link
// found, then stops the program.
[[noreturn]] void stopforoverflow(kitruntime::message &details) {
  const uintptr_t top = __sp_usr_initial_value;
  const uintptr_t limit = __gba_stack_limit;
  const uintptr_t deepest = kitruntime::stackdeepest();
  const uintptr_t extent[] = {top > limit ? top - limit : 0, top, limit, top > deepest ? top - deepest : 0};
  kitruntime::format(details, "\nThe stack has \2 bytes, from \1 down to \1; it went \2 bytes deep.", extent);
  if (__gba_stack_report.need) {
    char name[sizeof __gba_stack_report.name];
    for (unsigned i = 0; i < sizeof name; ++i) name[i] = __gba_stack_report.name[i];
    name[sizeof name - 1] = 0;
    const uintptr_t found[] = {__gba_stack_report.need, reinterpret_cast<uintptr_t>(name)};
    if (__gba_stack_report.notcounted & notcountedrecursion)
      kitruntime::format(details, "\nNo call chain over \2 bytes was found; recursion in \3.", found);
    else
      kitruntime::format(details, "\nThe link found a call chain needing \2 bytes.", found);
  }
  kitruntime::stop(stoplayout::stackoverflow, "Stack overflow", details.text, 139);
}

}  // namespace

bool kitruntime::stackguardintact() {
  const uintptr_t guard = reinterpret_cast<uintptr_t>(__stack_guard);
  for (uintptr_t at = guard; at < __gba_stack_limit; at += 4)
    if (*word(at) != stackfill) return false;
  return true;
}

uintptr_t kitruntime::stackdeepest() {
  const uintptr_t top = __sp_usr_initial_value;
  uintptr_t at = reinterpret_cast<uintptr_t>(__stack_guard);
  while (at < top && *word(at) == stackfill) at += 4;
  return at;
}

void kitruntime::logstackdeepest() {
  const uintptr_t top = __sp_usr_initial_value;
  const uintptr_t limit = __gba_stack_limit;
  const uintptr_t args[] = {top - stackdeepest(), top > limit ? top - limit : 0};
  logformat(logdebug, "The stack went \2 bytes deep, of the \2 it has.\n", args);
}

void __gba_stack_overflow(int where, uintptr_t sp) {
  const uintptr_t guard = reinterpret_cast<uintptr_t>(__stack_guard);
  const uintptr_t limit = __gba_stack_limit;
  kitruntime::message details;
  if (where == atinterrupt && sp) {
    const uintptr_t args[] = {sp, limit - sp};
    kitruntime::format(details, "At an interrupt the stack pointer was \1, \2 bytes past the stack's end.", args);
  } else {
    const uintptr_t args[] = {reinterpret_cast<uintptr_t>(where == atinterrupt ? "an interrupt" : "the program's end"),
                              guard};
    kitruntime::format(details, "At \3 the guard below the stack, at \1, was found written.", args);
  }
  stopforoverflow(details);
}

void __gba_stack_frame_overflow_stop(uintptr_t check, uintptr_t limitandframe) {
  const uintptr_t limit = __gba_stack_limit;
  const uintptr_t args[] = {limitandframe - limit, check};
  kitruntime::message details;
  kitruntime::format(details, "A frame of \2 bytes (checked at \1) would pass the stack's end.", args);
  stopforoverflow(details);
}

void kitruntime::raisestackguard(uintptr_t limit) {
  const uintptr_t guard = (limit + 3) & ~uintptr_t{3};
  const uintptr_t size = __gba_stack_limit - reinterpret_cast<uintptr_t>(__stack_guard);
  if (guard < 0x03000000 || guard > 0x03008000 || guard <= reinterpret_cast<uintptr_t>(__stack_guard)) return;
  uint32_t here = 0;
  if (guard + size > reinterpret_cast<uintptr_t>(&here)) return;
  for (uintptr_t at = guard; at < guard + size; at += 4) *word(at) = stackfill;
  __stack_guard = word(guard);
  __gba_stack_limit = guard + size;
  if (&__intrdispatch_guard) {
    __intrdispatch_guard = word(guard);
    __intrdispatch_next = word(guard);
    __intrdispatch_limit = guard + size;
  }
}
