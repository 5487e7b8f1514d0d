// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// mGBA's debug log, where a program's standard output and error and its
// stop go when it has no _write of its own. Writing 0xC0DE to the 16-bit
// register at 0x04FFF780 turns the log on, and the register then reads
// 0x1DEA; the text of a line goes into the 256 bytes at 0x04FFF600, and
// writing 0x100 | level to the 16-bit register at 0x04FFF700 sends it as
// one line at that level (0 fatal, 1 error, 2 warning, 3 info, 4 debug)
// and empties the text. On a GBA nothing answers there: the register reads
// something else and nothing is sent.
// The line being put together waits in mGBA's own text, so the log takes
// no RAM but for where the line has got to.
#include "runtime.h"

namespace kitruntime {

namespace {

// The registers, as words from 0x04FFF600: the text at 0, the sending
// register at 0x100 and the enabling register at 0x180.
volatile uint16_t *const logregisters = reinterpret_cast<volatile uint16_t *>(0x04FFF600);

// The most text a line takes: its 256 bytes hold an ending zero too.
const unsigned linelength = 255;

// The line being put together: how long it is and its level.
struct pendingline {
  unsigned length;
  unsigned level;
};
__attribute__((section(".sbss.logpending"))) pendingline pending;

}  // namespace

void logflush(int level) {
  if (pending.length == 0 || (level != -1 && pending.level != static_cast<unsigned>(level))) return;
  logregisters[0x80] = static_cast<uint16_t>(0x100 | pending.level);
  pending.length = 0;
}

void logput(int level, char c) {
  logregisters[0xC0] = 0xC0DE;
  if (logregisters[0xC0] != 0x1DEA) return;
  if (pending.level != static_cast<unsigned>(level) || pending.length == linelength) logflush();
  pending.level = static_cast<unsigned>(level);
  if (c == '\n') {
    pending.length = 1;
    logflush();
  } else {
    reinterpret_cast<volatile char *>(logregisters)[pending.length++] = c;
  }
}

void logwrite(int fd, const char *data, size_t size) {
  for (size_t i = 0; i < size; ++i) logput(fd == 2 ? logwarning : loginfo, data[i]);
}

}  // namespace kitruntime
