// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// An empty delay loop, timed on the GBA itself: timers 0 and 1, cascaded,
// count the cycles from just before the delay to just after it, and the
// whole frames among them (280,896 cycles each) show on squares 0 to 7,
// bit 0 first (see checks.h; the summary colour means nothing here). The
// loop reads nothing volatile, so the compiler deletes it and no frame
// passes; with VOLATILE_COUNTER defined the counter is volatile and the
// delay lasts.
// Hardware facts: TMxCNT_L/TMxCNT_H at 0x04000100 + 4x / + 2 (bit 7 on,
// bit 2 counts the lower timer's overflows), one count per CPU cycle.

#include "checks.h"

#ifdef VOLATILE_COUNTER
#define COUNTER volatile unsigned
#else
#define COUNTER unsigned
#endif

namespace {

volatile uint16_t *const timer0count = reinterpret_cast<volatile uint16_t *>(0x04000100);
volatile uint16_t *const timer0control = reinterpret_cast<volatile uint16_t *>(0x04000102);
volatile uint16_t *const timer1count = reinterpret_cast<volatile uint16_t *>(0x04000104);
volatile uint16_t *const timer1control = reinterpret_cast<volatile uint16_t *>(0x04000106);

__attribute__((noipa)) void delay(unsigned n) {
  for (COUNTER i = 0; i < n * 10; i++);
}

}  // namespace

int main() {
  *timer0count = 0;
  *timer1count = 0;
  *timer1control = 0x84;
  *timer0control = 0x80;
  delay(10000);
  *timer0control = 0;
  uint32_t cycles = uint32_t(*timer1count) << 16 | *timer0count;
  uint32_t frames = cycles / 280896;
  bool bits[8];
  for (int i = 0; i < 8; ++i) bits[i] = (frames >> i & 1) != 0;
  showchecks(bits, 8);
  for (;;) {
    __asm__ volatile("" ::: "memory");
  }
}
