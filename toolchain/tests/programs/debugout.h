// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// A _write for our test programs, the way a GBA program shows its standard
// output and error somewhere of its own: here, mGBA's debug output, one
// line of the log per line of output, the file's number and a colon before
// it ("1:hello"). The kit's tests put this file beside the program's
// main.cpp and read the lines back from the emulator.
// mGBA's debug output: writing 0xC0DE to the 16-bit register 0x04FFF780
// turns it on (it then reads 0x1DEA); the text goes into the 256 bytes at
// 0x04FFF600, and writing level | 0x100 to the 16-bit register 0x04FFF700
// sends it as one line at that level (3, information) and clears it.
#pragma once

#include <stdint.h>

namespace debugout {

volatile uint16_t *const enable = reinterpret_cast<volatile uint16_t *>(0x04FFF780);
volatile uint16_t *const flags = reinterpret_cast<volatile uint16_t *>(0x04FFF700);
volatile char *const text = reinterpret_cast<volatile char *>(0x04FFF600);

// The line being put together, and whose it is.
char line[240];
int length;
int linefile = -1;

// Sends the line put together so far.
inline void send() {
  *enable = 0xC0DE;
  text[0] = static_cast<char>('0' + linefile);
  text[1] = ':';
  for (int i = 0; i < length; ++i) text[2 + i] = line[i];
  *flags = 3 | 0x100;
  length = 0;
}

}  // namespace debugout

// Adds what the program writes to file 1 or 2 to its line; a newline, a
// line from the other file or a full line sends it.
extern "C" int _write(int file, const char *data, int size) {
  for (int i = 0; i < size; ++i) {
    if (debugout::length > 0 && file != debugout::linefile) debugout::send();
    debugout::linefile = file;
    if (data[i] == '\n' || debugout::length == static_cast<int>(sizeof debugout::line)) {
      debugout::send();
      if (data[i] == '\n') continue;
    }
    debugout::line[debugout::length++] = data[i];
  }
  return size;
}

// Sends what is left of the last line once the program has exited (C
// destructor functions run last in exit).
__attribute__((destructor)) inline void sendrest() {
  if (debugout::length > 0) debugout::send();
}
