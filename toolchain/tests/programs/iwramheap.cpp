// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// __gba_iwram_heap check, run in the emulator: a program that defines it
// gets its heap in IWRAM, from the end of IWRAM's sections up to the 1 KiB
// kept for the stack, and no further.
// Squares (see checks.h):
//   0 malloc gives IWRAM past the program's IWRAM sections
//   1 blocks stop below the stack's 1 KiB, after filling the heap
//   2 a block larger than IWRAM is refused: null and ENOMEM
//   3 the stack keeps all of its 1 KiB: the kit's stack guard is taken
//     from the heap's top (a C++ throw needs more than that 1 KiB: the
//     unwinder's frames come to about 1,100 bytes on ARM)

#include "checks.h"

#include <errno.h>
#include <stdint.h>
#include <stdlib.h>

LINKSWITCH(__gba_iwram_heap);

extern "C" char __iwram_end[], __heap_start[], __heap_end[];
// The lowest address the stack pointer may take (the kit's start-up code sets it).
extern "C" uintptr_t __gba_stack_limit;

int somedata = 3;

namespace {

const uintptr_t stackreserve = 0x03007B00;
const int mostblocks = 40;
void *blocks[mostblocks];

uintptr_t address(const void *p) { return reinterpret_cast<uintptr_t>(p); }

// Hands a block to code the compiler cannot see, so it keeps the allocation.
void *keep(void *block) {
  __asm__ volatile("" : "+r"(block)::"memory");
  return block;
}

bool iniwram() {
  void *block = keep(malloc(64));
  bool ok = block != nullptr && address(block) >= address(__iwram_end) && address(block) >= address(&somedata + 1) &&
            address(block) + 64 <= stackreserve && address(__heap_start) >= address(__iwram_end) &&
            address(__heap_end) == stackreserve;
  free(block);
  return ok;
}
bool fills() {
  int count = 0;
  bool inside = true;
  while (count < mostblocks) {
    void *block = keep(malloc(1024));
    if (!block) break;
    inside = inside && address(block) >= 0x03000000 && address(block) + 1024 <= stackreserve;
    blocks[count++] = block;
  }
  // Some of the heap goes to malloc's own bookkeeping and to what its
  // runtime took before main; what is left at the top is less than 8 KiB.
  size_t heapsize = static_cast<size_t>(__heap_end - __heap_start);
  bool ok = inside && static_cast<size_t>(count) * 1024 + 8192 >= heapsize && count < mostblocks;
  for (int i = 0; i < count; ++i) free(blocks[i]);
  return ok;
}
bool refused() {
  errno = 0;
  void *block = keep(malloc(32 * 1024));
  bool ok = block == nullptr && errno == ENOMEM;
  free(block);
  return ok;
}
bool stackkeepsitskib() { return __gba_stack_limit == stackreserve; }

bool (*const checks[])() = {iniwram, fills, refused, stackkeepsitskib};

}  // namespace

int main() {
  runchecks(checks);
  for (;;) {
    __asm__ volatile("" ::: "memory");
  }
}
