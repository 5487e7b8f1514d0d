// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// How our GBA test programs show their checks: the screen green when every
// check holds and red when not, with one square per check on line 80, 16
// pixels apart from x = 8, white when it holds and black when not. The
// kit's tests put this file beside the program's main.cpp.
// Hardware facts: DISPCNT at 0x04000000 (mode 3 with BG2 on), mode 3 is a
// 240x160 BGR555 bitmap at 0x06000000.
#pragma once

#include <stdint.h>

// Turns on a link switch by defining it: plain, or with SWITCHES_IN_CONFIG
// defined before this file, in DevKit Advance's .devkitadv.config section,
// which the link drops while the switch still counts.
#ifdef SWITCHES_IN_CONFIG
#define LINKSWITCH(name) __attribute__((section(".devkitadv.config"))) int name
#else
#define LINKSWITCH(name) int name
#endif

// Paints the screen for count check results.
inline void showchecks(const bool *results, int count) {
  volatile uint16_t *const displaycontrol = reinterpret_cast<volatile uint16_t *>(0x04000000);
  volatile uint16_t *const videoram = reinterpret_cast<volatile uint16_t *>(0x06000000);
  const uint16_t green = 31 << 5, red = 31, white = 0x7FFF, black = 0;
  bool all = true;
  for (int i = 0; i < count; ++i) all = all && results[i];
  for (int i = 0; i < 240 * 160; ++i) videoram[i] = all ? green : red;
  for (int i = 0; i < count; ++i)
    for (int y = 76; y < 84; ++y)
      for (int x = 16 * i + 4; x < 16 * i + 12; ++x) videoram[y * 240 + x] = results[i] ? white : black;
  *displaycontrol = 3 | 1 << 10;
}

// Runs each check and shows the results.
template <int count>
void runchecks(bool (*const (&checks)[count])()) {
  bool results[count];
  for (int i = 0; i < count; ++i) results[i] = checks[i]();
  showchecks(results, count);
}

// Whether the cartridge slot holds this program's image: for a multiboot
// image, which runs from EWRAM, whether it was started from a cartridge.
inline bool startedfromcartridge() {
  for (uintptr_t offset = 0; offset < 0x100; offset += 4)
    if (*reinterpret_cast<const volatile uint32_t *>(0x08000000 + offset) !=
        *reinterpret_cast<const volatile uint32_t *>(0x02000000 + offset))
      return false;
  return true;
}

// For a multiboot image: lights the square past count checks, without
// touching the summary, when the image was started from a cartridge.
inline void showstart(int count) {
  if (!startedfromcartridge()) return;
  volatile uint16_t *const videoram = reinterpret_cast<volatile uint16_t *>(0x06000000);
  for (int y = 76; y < 84; ++y)
    for (int x = 16 * count + 4; x < 16 * count + 12; ++x) videoram[y * 240 + x] = 0x7FFF;
}
