// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// The stop: what happens when a program fails at run time (a failed
// assert, abort, std::terminate, a broken stack guard). First the BIOS's
// RegisterRamReset puts every I/O register but the serial port's back as
// it was at power-on: interrupts, the four DMA channels, the timers and
// sound stop, so nothing changes the picture or runs the program's code
// behind the stop's back, and the display registers (mode, windows,
// blending, mosaic, scrolling, BG2's rotation) are reset, the screen in
// forced blank; video memory and the palette stay as the program left
// them. What the standard streams still hold is written out. Then the
// program's own __gba_stop_hook runs, if it has one; then
// the stop screen (stoplayout.h, font.h) is drawn in mode 3, which needs no
// palette; the same text goes to mGBA's log as errors; and _exit ends it
// all, as before.
// Hardware facts: RegisterRamReset is SWI 0x01, bit 6 of r0 resetting the
// sound registers and bit 7 the other registers but the serial port's;
// DISPCNT 0x04000000 (mode 3 with BG2 on: 0x0403), BG2's affine
// parameters PA 0x04000020 and PD 0x04000026 (0x100: a screen pixel a
// pixel, as the reset leaves them); mode 3 is a 240x160 BGR555 bitmap at
// 0x06000000, written a halfword or a word at a time.
#include "font.h"
#include "runtime.h"
#include "stoplayout.h"

#include <unistd.h>

extern "C" {

// The program's own part in a stop: it gets the kind (stoplayout.h), the
// first line and the details before the screen is drawn; it may draw a
// screen of its own, log elsewhere or restart the program. When it returns,
// the kit's screen follows.
// NOLINTNEXTLINE(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp): the kit's name, as DevKit Advance's
__attribute__((weak)) void __gba_stop_hook(int kind, const char *title, const char *details);
}

namespace kitruntime {

namespace {

// How deep in stops the program is: 1 in the first, 2 in a stop that its
// hook caused, more in one that the screen caused.
__attribute__((section(".sbss.stopdepth"))) int depth;

// The I/O register at offset from 0x04000000, a halfword.
volatile uint16_t &io(unsigned offset) {
  return *reinterpret_cast<volatile uint16_t *>(0x04000000 + offset);  // NOLINT(performance-no-int-to-ptr): an I/O register
}

// Resets the I/O registers but the serial port's (RegisterRamReset).
void resetregisters() {
  register int flags __asm__("r0") = 0xC0;
  __asm__ volatile("swi 0x01" : "+r"(flags) : : "r1", "r2", "r3", "memory");
}

volatile uint16_t *const screen = reinterpret_cast<volatile uint16_t *>(0x06000000);

// Fills the rows from top up to bottom with colour.
void fill(int top, int bottom, uint16_t colour) {
  for (volatile uint16_t *at = screen + top * stoplayout::screenwidth; at < screen + bottom * stoplayout::screenwidth;)
    *at++ = colour;
}

// Where the next character goes on the screen: its column and the top of
// its line; whether a line end has been met on the last line (so the next
// character means more text than fits), and whether the screen is full.
struct cursor {
  int column;
  int top;
  bool ended;
  bool full;
};

const int lastline = stoplayout::detailstop + (stoplayout::rows - 1) * stoplayout::cellheight;

// Draws count characters of text at the cursor and moves it on.
void draw(cursor &at, const char *text, int count) {
  using namespace stoplayout;
  for (; count > 0; --count, ++at.column) {
    const unsigned char *glyph = stopfont::font.columns[stopfont::glyphof(static_cast<unsigned char>(*text++))];
    for (int x = 0; x < stopfont::width; ++x) {
      volatile uint16_t *pixel = screen + at.top * screenwidth + left + at.column * cellwidth + x;
      for (unsigned bits = glyph[x]; bits != 0; bits >>= 1, pixel += screenwidth)
        if (bits & 1) *pixel = stoplayout::text;
    }
  }
}

// Puts the first character of text on the screen: the title on the band,
// then the details below it, wrapped: at a line end, at the space before a
// word that does not fit on the line, or where the line is full. The last
// line keeps room for the "..." that shows when there is more than fits.
void put(cursor &at, const char *text) {
  using namespace stoplayout;
  if (at.full) return;
  const int room = (at.top == lastline ? columns - 3 : columns) - at.column;
  bool newline = *text == '\n';
  if (*text == ' ') {
    int word = 1;
    while (text[word] && text[word] != ' ' && text[word] != '\n') ++word;
    newline = word > room && word <= columns;
  }
  if (!newline && room > 0 && !at.ended) {
    draw(at, text, 1);
    return;
  }
  if (at.top == lastline) {
    at.ended = true;
    if (newline) return;
    draw(at, "...", 3);
    at.full = true;
    return;
  }
  at.top = at.top < detailstop ? detailstop : at.top + cellheight;
  at.column = 0;
  if (!newline) draw(at, text, 1);
}

// Shows title and details on the stop screen and sends them to the log,
// each line of them a line of the log.
void show(const char *title, const char *details) {
  using namespace stoplayout;
  io(0x20) = 0x100;
  io(0x26) = 0x100;
  fill(0, bandheight, band);
  fill(bandheight, screenheight, background);
  cursor at{0, titletop, false, false};
  for (const char *text = title; *text; ++text) {
    put(at, text);
    logput(logerror, *text);
  }
  logput(logerror, '\n');
  at.top = detailstop - cellheight;
  at.column = columns;
  for (const char *text = details; *text; ++text) {
    put(at, text);
    logput(logerror, *text);
  }
  logflush();
  io(0x00) = 3 | 1 << 10;
}

}  // namespace

__attribute__((section(".sbss.flushstreams"))) void (*flushstreams)();

bool stopping() { return depth > 0; }

void stop(int kind, const char *title, const char *details, int status) {
  resetregisters();
  if (++depth == 1) {
    if (flushstreams) flushstreams();
    logflush();
    if (__gba_stop_hook) __gba_stop_hook(kind, title, details);
  }
  if (depth <= 2) show(title, details);
  _exit(status);
}

}  // namespace kitruntime
