// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// CPU-heavy work of the kinds a game does each frame, timed on the GBA
// itself: moving and colliding sprites, a bytecode script, sorting, a
// checksum over a buffer and rotating points with a sine table. Timers 0
// and 1, cascaded, count the CPU cycles of the whole work (prescaler 1:
// one count per cycle of the 16.78 MHz clock). The count is shown on the
// top line of the screen, bit 0 at x = 0 up to bit 31 at x = 31, white for
// 1 and black for 0, with a green pixel at x = 32 once it is there.
//
// Hardware facts: DISPCNT at 0x04000000 (mode 3, BG2 on), WAITCNT at
// 0x04000204 (0x4317: ROM at 3/1 wait states with the prefetch buffer on,
// as games set it), TMxCNT_L/TMxCNT_H at 0x04000100 + 4x / + 2 (bit 7 on,
// bit 2 counts the lower timer's overflows), mode 3 is a 240x160 BGR555
// bitmap at 0x06000000.

#include <stdint.h>

namespace {

volatile uint16_t *const displaycontrol = reinterpret_cast<volatile uint16_t *>(0x04000000);
volatile uint16_t *const waitcontrol = reinterpret_cast<volatile uint16_t *>(0x04000204);
volatile uint16_t *const timer0count = reinterpret_cast<volatile uint16_t *>(0x04000100);
volatile uint16_t *const timer0control = reinterpret_cast<volatile uint16_t *>(0x04000102);
volatile uint16_t *const timer1count = reinterpret_cast<volatile uint16_t *>(0x04000104);
volatile uint16_t *const timer1control = reinterpret_cast<volatile uint16_t *>(0x04000106);
volatile uint16_t *const videoram = reinterpret_cast<volatile uint16_t *>(0x06000000);

// Sprites moving in a 240x160 field, bouncing off its edges and off each other.
struct sprite {
  int x, y;  // 24.8 fixed point
  int dx, dy;
  int hits;
};

const int spritecount = 48;
sprite sprites[spritecount];

void movesprites() {
  for (int i = 0; i < spritecount; ++i) {
    sprite &s = sprites[i];
    s.x += s.dx;
    s.y += s.dy;
    if (s.x < 0 || s.x > (232 << 8)) s.dx = -s.dx;
    if (s.y < 0 || s.y > (152 << 8)) s.dy = -s.dy;
  }
  for (int i = 0; i < spritecount; ++i)
    for (int j = i + 1; j < spritecount; ++j) {
      int ax = sprites[i].x >> 8, ay = sprites[i].y >> 8;
      int bx = sprites[j].x >> 8, by = sprites[j].y >> 8;
      if (ax < bx + 8 && bx < ax + 8 && ay < by + 8 && by < ay + 8) {
        ++sprites[i].hits;
        ++sprites[j].hits;
        int t = sprites[i].dx;
        sprites[i].dx = sprites[j].dx;
        sprites[j].dx = t;
      }
    }
}

// A small stack machine of the kind games run their scripts on.
enum op : uint8_t { push, add, sub, mul, dup, swap, jumpnz, dec, store, load, stop };

const uint8_t script[] = {push, 200, store, 0,                        // counter = 200
                          push, 1,   store, 1,                        // value = 1
                          load, 1,   push,  3,     mul, push, 7, add, // value = value * 3 + 7
                          push, 255, swap,  sub,   store, 1,          // value = 255 - value
                          load, 0,   dec,   dup,   store, 0,          // --counter
                          jumpnz, 8, stop};

unsigned char scriptvariables[4];
int scriptsteps;

int runscript() {
  int stack[16];
  int top = 0;
  unsigned at = 0;
  for (;;) {
    ++scriptsteps;
    switch (script[at++]) {
    case push: stack[top++] = script[at++]; break;
    case add: --top; stack[top - 1] += stack[top]; break;
    case sub: --top; stack[top - 1] -= stack[top]; break;
    case mul: --top; stack[top - 1] *= stack[top]; break;
    case dup: stack[top] = stack[top - 1]; ++top; break;
    case swap: { int t = stack[top - 1]; stack[top - 1] = stack[top - 2]; stack[top - 2] = t; } break;
    case jumpnz: {
      unsigned target = script[at++];
      if (stack[--top] != 0) at = target;
    } break;
    case dec: --stack[top - 1]; break;
    case store: scriptvariables[script[at++]] = static_cast<unsigned char>(stack[--top]); break;
    case load: stack[top++] = scriptvariables[script[at++]]; break;
    default: return scriptvariables[1];
    }
  }
}

// Insertion sort of a list of scores.
const int scorecount = 160;
int scores[scorecount];

void sortscores(unsigned seed) {
  for (int i = 0; i < scorecount; ++i) {
    seed = seed * 1103515245 + 12345;
    scores[i] = static_cast<int>(seed >> 16);
  }
  for (int i = 1; i < scorecount; ++i) {
    int v = scores[i], j = i - 1;
    while (j >= 0 && scores[j] > v) {
      scores[j + 1] = scores[j];
      --j;
    }
    scores[j + 1] = v;
  }
}

// CRC-32 with a table, over a buffer in EWRAM.
uint32_t crctable[256];
__attribute__((section(".ewram"))) unsigned char buffer[4096];

void makecrctable() {
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    crctable[n] = c;
  }
}

uint32_t crc(const unsigned char *data, int size) {
  uint32_t c = 0xFFFFFFFFu;
  for (int i = 0; i < size; ++i) c = crctable[(c ^ data[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// Points turned about the origin with a sine table, 8.8 fixed point.
short sines[256];
const int pointcount = 256;
int pointx[pointcount], pointy[pointcount];

void makesines() {
  // A parabola per half turn is close enough to a sine for a workload.
  for (int i = 0; i < 128; ++i) {
    int t = i * 2 - 128;
    sines[i] = static_cast<short>((256 * (128 * 128 - t * t)) / (128 * 128));
    sines[i + 128] = static_cast<short>(-sines[i]);
  }
}

void turnpoints(int angle) {
  int s = sines[angle & 255], c = sines[(angle + 64) & 255];
  for (int i = 0; i < pointcount; ++i) {
    int x = pointx[i], y = pointy[i];
    pointx[i] = (x * c - y * s) >> 8;
    pointy[i] = (x * s + y * c) >> 8;
  }
}

volatile uint32_t sink;

void work() {
  for (int i = 0; i < spritecount; ++i) {
    sprites[i].x = (i * 37 % 232) << 8;
    sprites[i].y = (i * 23 % 152) << 8;
    sprites[i].dx = (i % 7 - 3) * 97;
    sprites[i].dy = (i % 5 - 2) * 131;
  }
  for (int i = 0; i < pointcount; ++i) {
    pointx[i] = (i * 13) % 200 - 100;
    pointy[i] = (i * 29) % 200 - 100;
  }
  for (int i = 0; i < 4096; ++i) buffer[i] = static_cast<unsigned char>(i * 7 + (i >> 5));
  makecrctable();
  makesines();
  uint32_t total = 0;
  for (int frame = 0; frame < 60; ++frame) {
    movesprites();
    total += static_cast<uint32_t>(runscript());
    sortscores(static_cast<unsigned>(frame));
    total += static_cast<uint32_t>(scores[frame]);
    total ^= crc(buffer + frame * 16, 1024);
    turnpoints(frame * 3);
  }
  for (int i = 0; i < spritecount; ++i) total += static_cast<uint32_t>(sprites[i].hits + sprites[i].x);
  total += static_cast<uint32_t>(pointx[5] + pointy[9] + scriptsteps);
  sink = total;
}

void showcount(uint32_t count) {
  for (int i = 0; i < 32; ++i) videoram[i] = count >> i & 1 ? 0x7FFF : 0;
  videoram[32] = 31 << 5;
  *displaycontrol = 3 | 1 << 10;
}

}  // namespace

int main() {
  *waitcontrol = 0x4317;
  *timer0control = 0;
  *timer1control = 0;
  *timer0count = 0;
  *timer1count = 0;
  *timer1control = 0x84;
  *timer0control = 0x80;
  work();
  *timer0control = 0;
  uint32_t cycles = uint32_t(*timer1count) << 16 | *timer0count;
  showcount(cycles);
  for (;;) {
    __asm__ volatile("" ::: "memory");
  }
}
