// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
/* gba.h: the GBA hardware the game uses, and what its files share.
   Hardware facts: DISPCNT at 0x04000000 (mode 3 with BG2 on), VCOUNT at
   0x04000006 (the line being drawn; 160 starts the vertical blank), mode 3
   is a 240x160 BGR555 bitmap at 0x06000000. */
#ifndef GBA_H
#define GBA_H

typedef unsigned short u16;
typedef unsigned int u32;
typedef volatile unsigned short vu16;
typedef volatile unsigned int vu32;

#define REG_DISPCNT *(vu32 *)0x4000000
#define REG_VCOUNT *(vu16 *)0x4000006
#define MODE_3 3
#define BG2_ON (1 << 10)
#define VRAM ((u16 *)0x6000000)
#define RGB(r, g, b) ((r) | (g) << 5 | (b) << 10)
#define SCREEN_WIDTH 240
#define SCREEN_HEIGHT 160

struct rect {
  int x, y, width, height;
};

/* fill.s */
#ifdef __cplusplus
extern "C" {
#endif
void fill32(void *destination, u32 value, int words);
#ifdef __cplusplus
}
#endif

/* draw.c */
void clearscreen(u16 colour);
void drawrect(const struct rect *area, u16 colour);

#endif
