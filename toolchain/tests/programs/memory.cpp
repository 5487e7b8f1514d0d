// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Memory check for the kit, run in the emulator over junk-filled working
// RAM: the start-up code has cleared what the program's sections do not
// use (and filled the stack with its fill word), the linker's symbols
// bound those sections, and the image ends on a
// 256-byte boundary where a 256-byte-step scan of the ROM finds ee.dat.
// Each check gets a square on screen (see checks.h). Nothing here may use
// the heap before the checks run: it would write to the RAM they read.
//
// ee.dat for this program: the word "KWTM" (little-endian 0x4D54574B),
// then the word 0x01234567. The program keeps only the magic's complement,
// so the scan cannot find the magic in the program's own image.

#include "checks.h"

#include <stdint.h>

extern "C" {
extern char __iwram_start[], __iwram_end[], __ewram_start[], __ewram_end[];
extern char __data_start[], __bss_end[], __heap_start[], __iwramhot_start[], __iwramhot_end[];
extern const char __rom_end[];
}

// One variable in each of the program's RAM sections.
int iwramdata = 0x600DDA7A;
int iwramzero;
__attribute__((section(".ewram"))) int ewramdata = 0x0E3A0DA7;
__attribute__((section(".sbss"))) int ewramzero;

namespace {

// volatile, so the compiler cannot turn the comparison back into one with the magic.
const volatile uint32_t notmagic = ~0x4D54574Bu;
const uint32_t payload = 0x01234567;

// The start of the 1 KiB IWRAM keeps for the stack, past every section.
const uintptr_t stackreserve = 0x03007B00;

// What fills the stack until it is used (the kit's start-up code).
const uint32_t stackfill = 0x57ACC0DE;

// Tells whether every word from start up to end reads value.
bool allare(uintptr_t start, uintptr_t end, uint32_t value) {
  for (uintptr_t at = start; at < end; at += 4)
    if (*reinterpret_cast<volatile uint32_t *>(at) != value) return false;
  return true;
}

// Tells whether object lies between the two ends.
bool inside(const void *object, const char *start, const char *end) {
  return static_cast<const char *>(object) >= start && static_cast<const char *>(object) < end;
}

uintptr_t address(const void *p) { return reinterpret_cast<uintptr_t>(p); }

// Each check of the memory the program starts with.
bool ewramrestzero() { return allare(address(__ewram_end), 0x02040000, 0); }
// Past the sections comes the stack, from the next 32-byte boundary, its
// guard first: zeros up to there, then all the fill word up to where the
// stack is in use.
bool iwramrestfilled() {
  const uintptr_t stackend = (address(__iwram_end) + 31) & ~uintptr_t{31};
  return allare(address(__iwram_end), stackend, 0) && allare(stackend, stackreserve, stackfill);
}
// The code the link found hot, if any, comes last.
bool iwrambounds() {
  return address(__iwram_start) == 0x03000000 && __iwram_start == __data_start && __iwramhot_start == __bss_end &&
         __iwram_end == __iwramhot_end &&
         inside(&iwramdata, __iwram_start, __iwram_end) && inside(&iwramzero, __iwram_start, __iwram_end);
}
bool ewrambounds() {
  return address(__ewram_start) == 0x02000000 && inside(&ewramdata, __ewram_start, __ewram_end) &&
         inside(&ewramzero, __ewram_start, __ewram_end) && __heap_start >= __ewram_end;
}
bool sectionsset() {
  return iwramdata == 0x600DDA7A && iwramzero == 0 && ewramdata == 0x0E3A0DA7 && ewramzero == 0;
}
bool romend256() { return address(__rom_end) % 256 == 0; }
bool scanfindsdata() {
  // The first 256-byte step in the ROM's first MiB that holds the magic.
  for (uintptr_t at = 0x08000000; at < 0x08100000; at += 256) {
    const volatile uint32_t *word = reinterpret_cast<const volatile uint32_t *>(at);
    if (~word[0] == notmagic) return at == address(__rom_end) && word[1] == payload;
  }
  return false;
}

// The order of the squares.
bool (*const checks[])() = {
    ewramrestzero, iwramrestfilled, iwrambounds, ewrambounds, sectionsset, romend256, scanfindsdata,
};

}  // namespace

int main() {
  runchecks(checks);
  for (;;) {
    __asm__ volatile("" ::: "memory");
  }
}
