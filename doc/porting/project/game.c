/* SPDX-FileCopyrightText: 2026 the VelmoraGBA developers */
/* SPDX-License-Identifier: MIT */
/* game.c: four bars across the screen, placed with the BIOS's division. */
#include "gba.h"
#include <stdlib.h>

/* The frames the game has waited for. */
static int frames;

/* a / b, from the BIOS (Div, SWI 6), in ARM code. */
static int divide(int a, int b) {
  int quotient;
  asm volatile("mov r0, %1\n\tmov r1, %2\n\tswi 0x060000\n\tmov %0, r0"
               : "=r"(quotient)
               : "r"(a), "r"(b)
               : "r0", "r1", "r3");
  return quotient;
}

/* Waits until the vertical blank starts. */
static void waitforvblank(void) {
  while (REG_VCOUNT >= SCREEN_HEIGHT) {
  }
  while (REG_VCOUNT < SCREEN_HEIGHT) {
  }
  frames++;
}

int main(void) {
  u16 *colours = (u16 *)malloc(4 * sizeof(u16));
  int i;
  colours[0] = RGB(31, 0, 0);
  colours[1] = RGB(31, 31, 0);
  colours[2] = RGB(0, 31, 0);
  colours[3] = RGB(31, 31, 31);
  clearscreen(RGB(0, 0, 12));
  for (i = 0; i < 4; i++) {
    struct rect bar;
    bar.x = divide(SCREEN_WIDTH * i, 4) + 10;
    bar.y = 40;
    bar.width = divide(SCREEN_WIDTH, 4) - 20;
    bar.height = 80;
    drawrect(&bar, colours[i]);
  }
  free(colours);
  REG_DISPCNT = MODE_3 | BG2_ON;
  for (;;) waitforvblank();
}
