// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// The heap behind malloc and new: the C library's malloc asks sbrk for more
// memory, and the heap hands out EWRAM from the end of the program's EWRAM
// sections up to the end of EWRAM (or the range the linker script chooses),
// and no further, until the program moves the heap elsewhere with
// _set_heap. A request that does not fit fails the standard way, so malloc
// returns null with errno ENOMEM and new throws std::bad_alloc.
// sbrk goes through _sbrk, the name GBA programs know from newlib: a
// program that defines its own _sbrk gets malloc's requests. A heap moved
// into IWRAM moves the stack guard (stop/stackguard.cpp) up to its end, when
// that is higher: the stack's lowest end is there now.
#include "runtime.h"

#include <errno.h>
#include <stddef.h>
#include <stdint.h>

extern "C" {

// Where the stack guard starts (the start-up code sets it).
extern uint32_t *__stack_guard;  // NOLINT(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)

// The heap's ends, from the linker script, by its names.
extern char __heap_start[];  // NOLINT(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
extern char __heap_end[];    // NOLINT(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)

// Moves the heap's end by incr bytes and returns where it was; returns
// (void *)-1 with errno ENOMEM when the new end would leave the heap.
__attribute__((weak)) void *_sbrk(ptrdiff_t incr);

// The same, by the name the C library's malloc calls.
__attribute__((weak)) void *sbrk(ptrdiff_t incr);

// Moves the heap to the memory from start up to limit: what malloc and new
// take from now on comes from there. Blocks already handed out stay where
// they are, valid.
// NOLINTNEXTLINE(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp): DevKit Advance's name
void _set_heap(char *start, char *limit);
}

namespace {

// The heap: where it starts, its current end and how far it may grow; all
// 0 until the first call (.sbss is zero at start-up), meaning the linker
// script's heap. In EWRAM, with the libraries' data: IWRAM is left to the
// program.
struct heaprange {
  uintptr_t start;
  uintptr_t top;
  uintptr_t limit;
};
__attribute__((section(".sbss.heap"))) heaprange heap;

}  // namespace

void *_sbrk(ptrdiff_t incr) {
  if (heap.limit == 0) {
    heap.start = heap.top = reinterpret_cast<uintptr_t>(__heap_start);
    heap.limit = reinterpret_cast<uintptr_t>(__heap_end);
    // A heap in IWRAM ends where the stack guard, taken from its top, starts.
    const uintptr_t guard = reinterpret_cast<uintptr_t>(__stack_guard);
    if (guard > heap.start && guard < heap.limit) heap.limit = guard;
  }
  const uintptr_t top = heap.top;
  const size_t change = incr >= 0 ? static_cast<size_t>(incr) : 0 - static_cast<size_t>(incr);
  if (incr >= 0 ? change > heap.limit - top : change > top - heap.start) {
    errno = ENOMEM;
    return reinterpret_cast<void *>(-1);  // NOLINT(performance-no-int-to-ptr): the failure value malloc expects
  }
  heap.top = incr >= 0 ? top + change : top - change;
  return reinterpret_cast<void *>(top);  // NOLINT(performance-no-int-to-ptr): the heap's memory
}

void *sbrk(ptrdiff_t incr) { return _sbrk(incr); }

// NOLINTNEXTLINE(readability-non-const-parameter): DevKit Advance's signature
void _set_heap(char *start, char *limit) {
  const uintptr_t from = reinterpret_cast<uintptr_t>(start);
  const uintptr_t to = reinterpret_cast<uintptr_t>(limit);
  heap.start = heap.top = from;
  heap.limit = to > from ? to : from;
  kitruntime::raisestackguard(heap.limit);
}
