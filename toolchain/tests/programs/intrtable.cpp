// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// IntrTable check, run in the emulator: a program with a table of
// interrupt handlers and no handler of its own gets the kit's dispatcher.
// VBlank and timer 0 have handlers; timer 1's interrupt is enabled with a
// null entry, so the dispatcher must acknowledge and flag it without a call.
// Squares (see checks.h):
//   0 the BIOS's vector holds a dispatcher in IWRAM
//   1 VBlankIntrWait returned ten times, each after a VBlank handler call
//   2 the timer 0 handler ran
//   3 timer 1's interrupt was acknowledged in IF and flagged for the BIOS
//   4 handlers ran in system mode on the program's stack, not IRQ's
// Hardware facts (and hardware.h): TM0CNT 0x04000100 and TM1CNT
// 0x04000104 (reload, then control: bit 7 on, bit 6 interrupt, bits 0-1
// prescaler, 3 = 1024 cycles); bits of IE and IF: VBlank 0, timer 0 3,
// timer 1 4; VBlankIntrWait is SWI 5, written in ARM code with the number
// in bits 16-23.

#include "checks.h"
#include "hardware.h"

#include <stdint.h>

namespace {

volatile uint16_t *const timer0reload = reinterpret_cast<volatile uint16_t *>(0x04000100);
volatile uint16_t *const timer0control = reinterpret_cast<volatile uint16_t *>(0x04000102);
volatile uint16_t *const timer1reload = reinterpret_cast<volatile uint16_t *>(0x04000104);
volatile uint16_t *const timer1control = reinterpret_cast<volatile uint16_t *>(0x04000106);

const uint16_t vblankbit = 1 << 0, timer0bit = 1 << 3, timer1bit = 1 << 4;

volatile int vblanks, timer0s;
volatile uint32_t handlermode;
volatile uintptr_t handlerstack;

void onvblank() {
  vblanks = vblanks + 1;
  uint32_t cpsr;
  __asm__ volatile("mrs %0, cpsr" : "=r"(cpsr));
  handlermode = cpsr & 0x1F;
  handlerstack = stackhere();
}

// Thumb code, called through bx.
__attribute__((target("thumb"))) void ontimer0() { timer0s = timer0s + 1; }

void vblankintrwait() { __asm__ volatile("swi 0x050000" ::: "r0", "r1", "r2", "r3", "r12", "lr", "memory"); }

}  // namespace

// The handlers in the order of IE's bits; timer 1's is null.
void (*IntrTable[14])() = {onvblank, nullptr, nullptr, ontimer0};

int main() {
  bool results[5];
  results[0] = *interruptvector >= 0x03000000 && *interruptvector < 0x03008000;
  *dispstat = 1 << 3;
  *timer0reload = 0xFFFF - 160;
  *timer0control = 1 << 7 | 1 << 6 | 3;
  *timer1reload = 0xFFFF - 300;
  *timer1control = 1 << 7 | 1 << 6 | 3;
  *interruptenable = vblankbit | timer0bit | timer1bit;
  *interruptmaster = 1;
  bool waited = true;
  for (int i = 0; i < 10; ++i) {
    int before = vblanks;
    vblankintrwait();
    waited = waited && vblanks > before;
  }
  results[1] = waited && vblanks >= 10;
  results[2] = timer0s > 0;
  // Timer 1's interrupts over a few frames of busy waiting (IntrWait may
  // clear the BIOS's flags), then timer 1 stops: a frame later nothing of
  // it is left pending.
  *biosflags = 0;
  waitframes(3);
  *timer1control = 0;
  waitframes(1);
  *interruptmaster = 0;
  results[3] = (*interruptflags & timer1bit) == 0 && (*biosflags & timer1bit) != 0;
  uintptr_t mainstack = stackhere();
  results[4] = handlermode == 0x1F && handlerstack < mainstack && handlerstack > 0x03007B00;
  showchecks(results, 5);
  for (;;) {
    __asm__ volatile("" ::: "memory");
  }
}
