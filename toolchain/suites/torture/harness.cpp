// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// What the GBA board (boards/gba.exp) links into every test program: the program's exit
// status and its standard output, sent out through mGBA's debug output, so
// the runner reads how the test ended. Built with the kit as ARM code.
// exit and abort both end in _exit (abort through the kit's kill, with
// status 128 + SIGABRT); this strong _exit takes the place of the kit's
// weak one: it sends the line "exit <status>" at the error level, then
// waits in the BIOS's Halt with interrupts off, for good. What the program
// writes to its standard output and error goes out line by line at the
// information level.
// mGBA's debug output: writing 0xC0DE to the 16-bit register 0x04FFF780
// turns it on (it then reads 0x1DEA); the text goes into the 256 bytes at
// 0x04FFF600, and writing level | 0x100 to the 16-bit register 0x04FFF700
// sends it as one line and clears it. On hardware, or in an emulator
// without it, nothing is sent and the program just stops.
#include <errno.h>
#include <stdint.h>

extern "C" {

// Sends "exit <status>" and stops the program for good.
__attribute__((noreturn)) void _exit(int status);

// Writes len bytes of buf to file 1 or 2 (the debug output); other files fail.
int _write(int file, const char *buf, int len);
}

namespace {

volatile uint16_t *const debugenable = reinterpret_cast<volatile uint16_t *>(0x04FFF780);
volatile uint16_t *const debugflags = reinterpret_cast<volatile uint16_t *>(0x04FFF700);
volatile char *const debugtext = reinterpret_cast<volatile char *>(0x04FFF600);
volatile uint16_t *const interruptenable = reinterpret_cast<volatile uint16_t *>(0x04000200);
volatile uint16_t *const interruptmaster = reinterpret_cast<volatile uint16_t *>(0x04000208);

// The debug output's levels the runner tells apart.
const uint16_t levelerror = 1;
const uint16_t levelinfo = 3;
// Room for one line's text.
const int linesize = 256;

// How many bytes of the current output line are in the debug text buffer.
int pending = 0;

// Whether the debug output is there; turns it on the first time.
bool debugoutput() {
  static int state = 0;  // 0 not asked yet, 1 there, 2 not there
  if (state == 0) {
    *debugenable = 0xC0DE;
    state = *debugenable == 0x1DEA ? 1 : 2;
  }
  return state == 1;
}

// Sends what the buffer holds as one line at level.
void sendline(uint16_t level) {
  *debugflags = static_cast<uint16_t>(level | 0x100);
  pending = 0;
}

// Adds c to the current output line; a newline or a full buffer sends it.
void putoutput(char c) {
  if (c == '\n') {
    sendline(levelinfo);
    return;
  }
  debugtext[pending++] = c;
  if (pending == linesize - 1) sendline(levelinfo);
}

// Waits in the BIOS's Halt (ARM code: the number in the comment field's top byte).
inline void halt() { __asm__ volatile("swi 0x020000" ::: "r0", "r1", "r2", "r3", "r12", "memory"); }

}  // namespace

void _exit(int status) {
  if (debugoutput()) {
    if (pending > 0) sendline(levelinfo);
    char text[24] = "exit ";
    int at = 5;
    unsigned value = status < 0 ? 0u - static_cast<unsigned>(status) : static_cast<unsigned>(status);
    if (status < 0) text[at++] = '-';
    char digits[12];
    int count = 0;
    do {
      digits[count++] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value != 0);
    while (count > 0) text[at++] = digits[--count];
    for (int i = 0; i < at; ++i) debugtext[i] = text[i];
    sendline(levelerror);
  }
  *interruptmaster = 0;
  *interruptenable = 0;
  for (;;) halt();
}

int _write(int file, const char *buf, int len) {
  if (file != 1 && file != 2) {
    errno = EBADF;
    return -1;
  }
  if (debugoutput())
    for (int i = 0; i < len; ++i) putoutput(buf[i]);
  return len;
}
