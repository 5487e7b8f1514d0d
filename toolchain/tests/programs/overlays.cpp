// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Overlay check, run in the emulator: code and data in the IWRAM overlays
// .iwram0 .. .iwram2 and the EWRAM overlays .ewram0 and .ewram1. Overlay 0
// of each kind is in place when main starts; the program copies overlay 1
// over it from its load copy, as a program does.
// Squares (see checks.h):
//   0 IWRAM overlay 0's data and code are in place at start
//   1 IWRAM overlays share one place, right after .iwram
//   2 IWRAM overlay 1, copied by the program, holds its data and runs its code
//   3 __iwram_overlay_end is past the largest IWRAM overlay
//   4 .data and .bss lie past the IWRAM overlay area and hold their values
//   5 EWRAM overlay 0's data and code are in place at start, right after .ewram
//   6 EWRAM overlay 1, copied by the program, holds its data and runs its code
//   7 the load copies lie in ROM one after another

#include "checks.h"

#include <stdint.h>
#include <string.h>

extern "C" {
extern char __iwram_overlay_start[], __iwram_overlay_end[], __ewram_overlay_start[], __ewram_overlay_end[];
extern const char __load_start_iwram0[], __load_stop_iwram0[], __load_start_iwram1[], __load_stop_iwram1[];
extern const char __load_start_iwram2[], __load_stop_iwram2[];
extern const char __load_start_ewram0[], __load_stop_ewram0[], __load_start_ewram1[], __load_stop_ewram1[];
}

#define IN(name) __attribute__((section(name), noinline, long_call))

// In .iwram, before the overlays.
__attribute__((section(".iwram"))) int plainiwram[3] = {1, 2, 3};

__attribute__((section(".iwram0"))) int overlay0data[4] = {10, 11, 12, 13};
IN(".iwram0.text") int overlay0code(int x) { return x + 100; }
__attribute__((section(".iwram1"))) int overlay1data[16] = {20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33};
IN(".iwram1.text") int overlay1code(int x) { return x * 3 + overlay1data[15]; }
__attribute__((section(".iwram2"))) int overlay2data[2] = {40, 41};

__attribute__((section(".ewram"))) int plainewram = 5;
__attribute__((section(".ewram0"))) int eoverlay0data[3] = {50, 51, 52};
IN(".ewram0.text") int eoverlay0code(int x) { return x - 1; }
__attribute__((section(".ewram1"))) int eoverlay1data[5] = {60, 61, 62, 63, 64};
IN(".ewram1.text") int eoverlay1code(int x) { return x * x; }

int afterdata = 6;
int afterzero[4];

namespace {

uintptr_t address(const void *p) { return reinterpret_cast<uintptr_t>(p); }

size_t size(const char *start, const char *stop) { return static_cast<size_t>(stop - start); }

// Copies an overlay from its load copy to where it runs.
void load(char *to, const char *start, const char *stop) { memcpy(to, start, size(start, stop)); }

bool inrom(const char *p) { return address(p) >= 0x08000000 && address(p) < 0x0A000000; }

bool iwram0atstart() { return overlay0data[0] == 10 && overlay0data[3] == 13 && overlay0code(1) == 101; }
bool iwramshared() {
  uintptr_t start = address(__iwram_overlay_start);
  return address(overlay0data) >= start && address(overlay1data) >= start && address(overlay2data) >= start &&
         address(overlay0data) < start + 64 && address(overlay1data) < start + 64 &&
         address(overlay2data) < start + 64 && address(plainiwram) < start && address(plainiwram + 3) <= start &&
         start - address(plainiwram + 3) < 4;
}
bool iwram1copied() {
  load(__iwram_overlay_start, __load_start_iwram1, __load_stop_iwram1);
  return overlay1data[0] == 20 && overlay1data[13] == 33 && overlay1data[15] == 0 && overlay1code(5) == 15;
}
bool iwramend() {
  size_t largest = size(__load_start_iwram1, __load_stop_iwram1);
  return largest > size(__load_start_iwram0, __load_stop_iwram0) &&
         largest > size(__load_start_iwram2, __load_stop_iwram2) &&
         __iwram_overlay_end == __iwram_overlay_start + largest;
}
bool dataafter() {
  return address(&afterdata) >= address(__iwram_overlay_end) && address(afterzero) >= address(__iwram_overlay_end) &&
         afterdata == 6 && afterzero[0] == 0 && afterzero[3] == 0 && plainiwram[2] == 3;
}
bool ewram0atstart() {
  uintptr_t start = address(__ewram_overlay_start);
  return eoverlay0data[0] == 50 && eoverlay0data[2] == 52 && eoverlay0code(8) == 7 && plainewram == 5 &&
         address(eoverlay0data) >= start && address(eoverlay1data) >= start && start >= 0x02000000 &&
         start < 0x02040000 && address(&plainewram) < start;
}
bool ewram1copied() {
  load(__ewram_overlay_start, __load_start_ewram1, __load_stop_ewram1);
  return eoverlay1data[0] == 60 && eoverlay1data[4] == 64 && eoverlay1code(9) == 81 &&
         __ewram_overlay_end >= __ewram_overlay_start + size(__load_start_ewram1, __load_stop_ewram1);
}
bool loadcopies() {
  return inrom(__load_start_iwram0) && __load_stop_iwram0 == __load_start_iwram1 &&
         __load_stop_iwram1 == __load_start_iwram2 && inrom(__load_start_ewram0) &&
         __load_stop_ewram0 == __load_start_ewram1 && inrom(__load_stop_ewram1);
}

bool (*const checks[])() = {iwram0atstart, iwramshared,   iwram1copied, iwramend,
                            dataafter,     ewram0atstart, ewram1copied, loadcopies};

}  // namespace

int main() {
  runchecks(checks);
  for (;;) {
    __asm__ volatile("" ::: "memory");
  }
}
