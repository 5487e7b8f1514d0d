// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// __gba_multiboot check, run in the emulator both as a multiboot image
// loaded into EWRAM and from a cartridge. Either way the program runs from
// EWRAM with its data in place; from a cartridge it also finds ee.dat at
// __rom_end. The last square, past the checks, tells which way it started:
// lit when a cartridge holding this image is in the slot.
// ee.dat for this program: the word "KWTB" (little-endian 0x4254574B).
// Squares (see checks.h):
//   0 the code runs from EWRAM
//   1 .data copied to IWRAM, .bss zeroed
//   2 .ewram data in place, .sbss zeroed, both in EWRAM
//   3 the heap lies in EWRAM past the image
//   4 EWRAM past the image reads zero
//   5 from a cartridge, ee.dat is at __rom_end (nothing to find without one)
//   6 (not a check) started with a cartridge

#include "checks.h"

#include <stdint.h>
#include <stdlib.h>

LINKSWITCH(__gba_multiboot);

extern "C" {
extern char __image_end[], __sbss_end[], __heap_start[];
extern const char __rom_end[], __image_start[];
}

int initialised = 0x600D;
int zeroed[8];
__attribute__((section(".ewram"))) int ewramvalue = 0x0E3A;
__attribute__((section(".sbss"))) int ewramzero[8];

namespace {

// volatile, so the compiler cannot turn the comparison back into one with the magic.
const volatile uint32_t notmagic = ~0x4254574Bu;

uintptr_t address(const void *p) { return reinterpret_cast<uintptr_t>(p); }
bool inewram(uintptr_t at) { return at >= 0x02000000 && at < 0x02040000; }

__attribute__((noinline)) uintptr_t here() { return reinterpret_cast<uintptr_t>(__builtin_return_address(0)); }

bool runsinewram() { return inewram(here()) && address(__image_start) == 0x02000000; }
bool iwramdata() {
  for (int v : zeroed)
    if (v != 0) return false;
  return initialised == 0x600D && address(&initialised) >= 0x03000000 && address(zeroed) < 0x03008000;
}
bool ewramdata() {
  return ewramvalue == 0x0E3A && ewramzero[0] == 0 && ewramzero[7] == 0 && inewram(address(&ewramvalue)) &&
         address(ewramzero) >= address(__image_end) && inewram(address(ewramzero));
}
bool heap() {
  void *block = malloc(1000);
  bool ok = block != nullptr && address(block) >= address(__image_end) && inewram(address(block) + 999);
  free(block);
  return ok;
}
bool restzero() {
  for (uintptr_t at = address(__heap_start) + 0x2000; at < 0x02040000; at += 4)
    if (*reinterpret_cast<volatile uint32_t *>(at) != 0) return false;
  return true;
}
bool eedat() {
  if (!startedfromcartridge()) return true;
  const volatile uint32_t *word = reinterpret_cast<const volatile uint32_t *>(__rom_end);
  return address(__rom_end) == 0x08000000 + (address(__image_end) - 0x02000000) && ~word[0] == notmagic;
}

bool (*const checks[])() = {runsinewram, iwramdata, ewramdata, heap, restzero, eedat};

}  // namespace

int main() {
  runchecks(checks);
  showstart(6);
  for (;;) {
    __asm__ volatile("" ::: "memory");
  }
}
