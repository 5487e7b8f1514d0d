/* SPDX-FileCopyrightText: 2026 the VelmoraGBA developers */
/* SPDX-License-Identifier: MIT */
/* draw.c: drawing into the mode 3 bitmap. */
#include "gba.h"

/* The frames drawn so far. */
static int drawnframes;

/* value kept between low and high */
static int cliptoscreen(int value, int low, int high) {
  return value < low ? low : value > high ? high : value;
}

void clearscreen(u16 colour) {
  fill32(VRAM, colour | (u32)colour << 16, SCREEN_WIDTH * SCREEN_HEIGHT / 2);
  drawnframes++;
}

void drawrect(const struct rect *area, u16 colour) {
  int left = cliptoscreen(area->x, 0, SCREEN_WIDTH);
  int right = cliptoscreen(area->x + area->width, 0, SCREEN_WIDTH);
  int top = cliptoscreen(area->y, 0, SCREEN_HEIGHT);
  int bottom = cliptoscreen(area->y + area->height, 0, SCREEN_HEIGHT);
  int x, y;
  for (y = top; y < bottom; y++)
    for (x = left; x < right; x++) VRAM[y * SCREEN_WIDTH + x] = colour;
}
