// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// __gba_multiboot with __gba_ewram_data, run in the emulator both as a
// multiboot image loaded into EWRAM and from a cartridge: .data and .bss go
// to EWRAM past the image, .sbss past them; the heap follows in EWRAM, or
// with IWRAMHEAP defined (__gba_iwram_heap too) lies in IWRAM. The square
// past the checks tells that the image started from a cartridge.
// Squares (see checks.h):
//   0 the code runs from EWRAM
//   1 .data in EWRAM past the image, copied
//   2 .bss in EWRAM past .data, zeroed
//   3 .ewram in the image, .sbss past .bss, zeroed
//   4 the heap past .sbss in EWRAM, or in IWRAM up to the stack's 1 KiB with IWRAMHEAP
//   5 IWRAM holds only .iwram and the kit's routines after it

#include "checks.h"

#include <stdlib.h>

LINKSWITCH(__gba_multiboot);
LINKSWITCH(__gba_ewram_data);
#ifdef IWRAMHEAP
LINKSWITCH(__gba_iwram_heap);
#endif

extern "C" char __image_end[], __data_start[], __data_end[], __bss_start[], __bss_end[], __sbss_start[],
    __sbss_end[], __heap_start[], __heap_end[], __iwram_end[], __fastcode_start[], __fastcode_end[];

int initialised[3] = {0x600D, 0x0DA7, 0xA000};
int zeroed[32];
__attribute__((section(".ewram"))) int ewramvalue = 0x0E3A;
__attribute__((section(".sbss"))) int ewramzero[8];
__attribute__((section(".iwram"))) int iwramvalue = 0x1A;

namespace {

uintptr_t address(const void *p) { return reinterpret_cast<uintptr_t>(p); }
bool inewram(uintptr_t at) { return at >= 0x02000000 && at < 0x02040000; }

// Hands a block to code the compiler cannot see, so it keeps the allocation.
void *keep(void *block) {
  __asm__ volatile("" : "+r"(block)::"memory");
  return block;
}

__attribute__((noinline)) uintptr_t here() { return reinterpret_cast<uintptr_t>(__builtin_return_address(0)); }

bool runsinewram() { return inewram(here()); }
bool data() {
  return initialised[0] == 0x600D && initialised[2] == 0xA000 && inewram(address(initialised)) &&
         address(__data_start) >= address(__image_end) && address(initialised) >= address(__data_start) &&
         address(initialised + 3) <= address(__data_end);
}
bool bss() {
  for (int v : zeroed)
    if (v != 0) return false;
  return inewram(address(zeroed)) && address(__bss_start) >= address(__data_end) &&
         address(zeroed) >= address(__bss_start) && address(zeroed + 32) <= address(__bss_end);
}
bool ewram() {
  return ewramvalue == 0x0E3A && address(&ewramvalue) < address(__image_end) && ewramzero[0] == 0 &&
         ewramzero[7] == 0 && address(__sbss_start) >= address(__bss_end) && address(ewramzero) >= address(__sbss_start);
}
bool heap() {
  void *block = keep(malloc(1000));
  bool ok = block != nullptr;
#ifdef IWRAMHEAP
  ok = ok && address(block) >= address(__iwram_end) && address(block) + 1000 <= 0x03007B00 &&
       address(__heap_end) == 0x03007B00;
#else
  ok = ok && address(block) >= address(__sbss_end) && inewram(address(block) + 999) &&
       address(__heap_end) == 0x02040000;
#endif
  free(block);
  return ok;
}
bool iwram() {
  return iwramvalue == 0x1A && address(&iwramvalue) == 0x03000000 && address(__fastcode_start) == 0x03000004 &&
         __iwram_end == __fastcode_end;
}

bool (*const checks[])() = {runsinewram, data, bss, ewram, heap, iwram};

}  // namespace

int main() {
  runchecks(checks);
  showstart(6);
  for (;;) {
    __asm__ volatile("" ::: "memory");
  }
}
