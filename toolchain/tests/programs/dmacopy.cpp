// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// A picture drawn by DMA through register macros in the style of 2002's
// headers, which cast to pointers that are not volatile: each of the 160
// lines of the mode 3 bitmap is a DMA copy of one green line. The compiler
// may then store the DMA's control word, which starts the copy, before its
// source and destination, so each copy goes where the one before was
// meant to go and the bottom line stays black. With VOLATILE_REGISTERS
// defined the macros cast to volatile pointers and every line is green.
// Hardware facts: DMA 3's source, destination and control at 0x040000D4,
// 0x040000D8 and 0x040000DC (bit 31 on, 16-bit units, started at once),
// DISPCNT at 0x04000000 (mode 3 with BG2 on), mode 3 is a 240x160 BGR555
// bitmap at 0x06000000.

typedef unsigned int u32;
typedef unsigned short u16;

#ifdef VOLATILE_REGISTERS
#define REGISTER volatile u32
#else
#define REGISTER u32
#endif
#define REG_DM3SAD *(REGISTER *)0x40000D4
#define REG_DM3DAD *(REGISTER *)0x40000D8
#define REG_DM3CNT *(REGISTER *)0x40000DC

u16 line[240];

__attribute__((noipa)) void copy(const void *source, void *destination, int halfwords) {
  REG_DM3SAD = (u32)source;
  REG_DM3DAD = (u32)destination;
  REG_DM3CNT = 0x80000000 | halfwords;
}

int main() {
  u16 *const videoram = (u16 *)0x06000000;
  for (int x = 0; x < 240; ++x) line[x] = 31 << 5;
  for (int y = 0; y < 160; ++y) copy(line, videoram + y * 240, 240);
  *(volatile u16 *)0x04000000 = 3 | 1 << 10;
  for (;;) {
    __asm__ volatile("" ::: "memory");
  }
}
