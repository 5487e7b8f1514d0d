// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// The GBA's registers and waits our test programs share. The kit's tests
// put this file beside the program's main.cpp, with checks.h.
// Hardware facts: DISPSTAT 0x04000004 (bit 3: VBlank interrupt), VCOUNT
// 0x04000006 (the scan line; 160 starts VBlank), IE 0x04000200, IF
// 0x04000202 (write 1 to acknowledge), IME 0x04000208; the BIOS's
// interrupt flags at 0x03007FF8 and the interrupt vector it calls, in IRQ
// mode and ARM code, at 0x03007FFC.
#pragma once

#include <stdint.h>

volatile uint16_t *const dispstat = reinterpret_cast<volatile uint16_t *>(0x04000004);
volatile uint16_t *const vcount = reinterpret_cast<volatile uint16_t *>(0x04000006);
volatile uint16_t *const interruptenable = reinterpret_cast<volatile uint16_t *>(0x04000200);
volatile uint16_t *const interruptflags = reinterpret_cast<volatile uint16_t *>(0x04000202);
volatile uint16_t *const interruptmaster = reinterpret_cast<volatile uint16_t *>(0x04000208);
volatile uint16_t *const biosflags = reinterpret_cast<volatile uint16_t *>(0x03007FF8);
volatile uintptr_t *const interruptvector = reinterpret_cast<volatile uintptr_t *>(0x03007FFC);

// Where a local variable of the caller's callee lives: how far down the stack is.
__attribute__((noinline)) inline uintptr_t stackhere() {
  volatile int here = 0;
  return reinterpret_cast<uintptr_t>(&here);
}

// Waits for count frames, watching the scan line.
inline void waitframes(int count) {
  for (int i = 0; i < count; ++i) {
    while (*vcount == 160) {
    }
    while (*vcount != 160) {
    }
  }
}
