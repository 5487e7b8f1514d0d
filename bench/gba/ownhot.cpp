// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// A program that puts its hot code in IWRAM itself, as GBA programmers have
// always done by hand (DevKit Advance's CODE_IN_IWRAM): a bitmap effect
// drawn pixel by pixel from IWRAM, with a little per-frame work left in
// ROM (a palette cycled, a sine table walked). Timers 0 and 1, cascaded,
// count the CPU cycles of 16 frames' work (one count per cycle of the
// 16.78 MHz clock), shown on the top line of the screen as
// bench/gba/cpuwork.cpp shows its count: bit 0 at x = 0 up to bit 31 at
// x = 31, white for 1 and black for 0, with a green pixel at x = 32 once
// it is there.
//
// Hardware facts: DISPCNT at 0x04000000 (mode 3, BG2 on), WAITCNT at
// 0x04000204 (0x4317: ROM at 3/1 wait states with the prefetch buffer on),
// TMxCNT_L/TMxCNT_H at 0x04000100 + 4x / + 2 (bit 7 on, bit 2 counts the
// lower timer's overflows), mode 3 is a 240x160 BGR555 bitmap at 0x06000000.

#include <stdint.h>

#define CODE_IN_IWRAM __attribute__((section(".iwram"), long_call))

namespace {

volatile uint16_t *const displaycontrol = reinterpret_cast<volatile uint16_t *>(0x04000000);
volatile uint16_t *const waitcontrol = reinterpret_cast<volatile uint16_t *>(0x04000204);
volatile uint16_t *const timer0count = reinterpret_cast<volatile uint16_t *>(0x04000100);
volatile uint16_t *const timer0control = reinterpret_cast<volatile uint16_t *>(0x04000102);
volatile uint16_t *const timer1count = reinterpret_cast<volatile uint16_t *>(0x04000104);
volatile uint16_t *const timer1control = reinterpret_cast<volatile uint16_t *>(0x04000106);
volatile uint16_t *const videoram = reinterpret_cast<volatile uint16_t *>(0x06000000);

void showcount(uint32_t count) {
  for (int i = 0; i < 32; ++i) videoram[i] = count >> i & 1 ? 0x7FFF : 0;
  videoram[32] = 31 << 5;
  *displaycontrol = 3 | 1 << 10;
}

}  // namespace

// The effect's tables, in IWRAM with the code that reads them.
uint16_t palette[64];
signed char sines[256];

// The palette for a frame: a colour ramp turned by the frame's number.
__attribute__((noinline)) void cyclepalette(int frame) {
  for (int i = 0; i < 64; ++i) {
    const int shade = (i + frame) & 63;
    const int level = shade < 32 ? shade : 63 - shade;
    palette[i] = static_cast<uint16_t>(level | (31 - level) << 10 | (level >> 1) << 5);
  }
}

// A rough sine, 256 steps a turn, from -64 to 64: two parabolas.
__attribute__((noinline)) void makesines() {
  for (int i = 0; i < 256; ++i) {
    const int x = (i & 127) - 64;
    const int y = 64 - x * x / 64;
    sines[i] = static_cast<signed char>(i < 128 ? y : -y);
  }
}

// The hot code, by hand in IWRAM: every pixel from three waves.
CODE_IN_IWRAM void drawplasma(int frame) {
  for (int y = 0; y < 160; ++y) {
    const int row = sines[(y * 2 + frame) & 255] + sines[(y + frame * 3) & 255];
    volatile uint16_t *line = videoram + y * 240;
    for (int x = 0; x < 240; ++x) {
      const int v = row + sines[(x + frame * 2) & 255] + sines[(x + y + frame) & 255];
      line[x] = palette[(v >> 2) & 63];
    }
  }
}

int main() {
  *waitcontrol = 0x4317;
  *displaycontrol = 3 | 1 << 10;
  makesines();
  *timer0control = 0;
  *timer1control = 0;
  *timer0count = 0;
  *timer1count = 0;
  *timer1control = 0x84;
  *timer0control = 0x80;
  for (int frame = 0; frame < 16; ++frame) {
    cyclepalette(frame);
    drawplasma(frame);
  }
  *timer0control = 0;
  uint32_t cycles = uint32_t(*timer1count) << 16 | *timer0count;
  showcount(cycles);
  for (;;) {
    __asm__ volatile("" ::: "memory");
  }
}
