// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// __gba_ewram_data check, run in the emulator: a program that defines it
// has .data and .bss in EWRAM, after EWRAM's .ewram and its overlays and
// before the heap; .iwram stays in IWRAM, followed there only by the
// kit's routines the program uses (memset, for malloc).
// Squares (see checks.h):
//   0 .data in EWRAM, copied
//   1 .bss in EWRAM, zeroed
//   2 after .ewram, before the heap
//   3 .iwram still in IWRAM, and IWRAM's sections end with it
//   4 .sbss in EWRAM, zeroed

#include "checks.h"

#include <stdint.h>
#include <stdlib.h>

LINKSWITCH(__gba_ewram_data);

extern "C" char __iwram_end[], __data_start[], __bss_end[], __heap_start[], __fastcode_start[], __fastcode_end[],
    __iwramhot_start[], __iwramhot_end[];

int initialised = 0x1234;
int zeroed[16];
__attribute__((section(".ewram"))) int ewramvalue = 7;
__attribute__((section(".sbss"))) int ewramzero[4];
__attribute__((section(".iwram"))) int iwramvalue = 9;

namespace {

uintptr_t address(const void *p) { return reinterpret_cast<uintptr_t>(p); }
bool inewram(const void *p) { return address(p) >= 0x02000000 && address(p) < 0x02040000; }

bool datainewram() { return inewram(&initialised) && inewram(__data_start) && initialised == 0x1234; }
bool bssinewram() {
  for (int v : zeroed)
    if (v != 0) return false;
  return inewram(zeroed) && inewram(__bss_end);
}
bool order() {
  void *block = malloc(16);
  bool ok = address(&initialised) > address(&ewramvalue) && address(zeroed) > address(&ewramvalue) &&
            address(block) >= address(__bss_end) && address(__heap_start) >= address(__bss_end);
  free(block);
  return ok && ewramvalue == 7;
}
bool iwramstays() {
  return address(&iwramvalue) >= 0x03000000 && address(&iwramvalue + 1) <= address(__fastcode_start) &&
         address(__fastcode_start) < 0x03000100 && __iwramhot_start == __fastcode_end &&
         __iwram_end == __iwramhot_end && iwramvalue == 9;
}
bool sbsszeroed() { return inewram(ewramzero) && ewramzero[0] == 0 && ewramzero[3] == 0; }

bool (*const checks[])() = {datainewram, bssinewram, order, iwramstays, sbsszeroed};

}  // namespace

int main() {
  runchecks(checks);
  for (;;) {
    __asm__ volatile("" ::: "memory");
  }
}
