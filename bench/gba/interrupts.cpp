// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// What the kit's interrupt dispatcher costs, timed on the GBA itself:
// timer 0 counts every CPU cycle and interrupts when it overflows; its
// handler, reached through IntrTable and the dispatcher, reads the count
// first thing, which is how many cycles have passed since the overflow:
// the BIOS's part, the dispatcher's and the handler's call. The sum over
// 64 interrupts is shown on the top line of the screen as cpuwork.cpp
// shows its count (bit 0 at x = 0 up to bit 31 at x = 31, white for 1,
// a green pixel at x = 32 once it is there).
//
// Hardware facts: TM0CNT_L/TM0CNT_H at 0x04000100/0x04000102 (bit 7 on,
// bit 6 interrupt, prescaler 1 in bits 0-1 = 0), IE 0x04000200 (timer 0 is
// bit 3), IME 0x04000208, WAITCNT 0x04000204 (0x4317, as games set it),
// DISPCNT 0x04000000 (mode 3, BG2 on), mode 3's bitmap at 0x06000000.

#include <stdint.h>

namespace {

volatile uint16_t *const displaycontrol = reinterpret_cast<volatile uint16_t *>(0x04000000);
volatile uint16_t *const waitcontrol = reinterpret_cast<volatile uint16_t *>(0x04000204);
volatile uint16_t *const timer0count = reinterpret_cast<volatile uint16_t *>(0x04000100);
volatile uint16_t *const timer0control = reinterpret_cast<volatile uint16_t *>(0x04000102);
volatile uint16_t *const interruptenable = reinterpret_cast<volatile uint16_t *>(0x04000200);
volatile uint16_t *const interruptmaster = reinterpret_cast<volatile uint16_t *>(0x04000208);
volatile uint16_t *const videoram = reinterpret_cast<volatile uint16_t *>(0x06000000);

const int interrupts = 64;
volatile uint32_t total;
volatile int taken;

void ontimer0() {
  const uint16_t elapsed = *timer0count;
  total = total + elapsed;
  taken = taken + 1;
}

void showcount(uint32_t count) {
  for (int i = 0; i < 32; ++i) videoram[i] = count >> i & 1 ? 0x7FFF : 0;
  videoram[32] = 31 << 5;
  *displaycontrol = 3 | 1 << 10;
}

}  // namespace

typedef void (*interrupthandler)();
extern "C" const interrupthandler IntrTable[14] = {nullptr, nullptr, nullptr, ontimer0};

int main() {
  *waitcontrol = 0x4317;
  *interruptenable = 1 << 3;
  *interruptmaster = 1;
  *timer0count = 0;
  *timer0control = 0xC0;
  while (taken < interrupts) {
  }
  *timer0control = 0;
  showcount(total);
  for (;;) {
    __asm__ volatile("" ::: "memory");
  }
}
