// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// The console on a POSIX terminal: attributes and title become escape sequences
// (console/terminal-posix.cpp), and the byte 0x02 shows as the smiley a Windows
// console shows for it when the terminal speaks UTF-8.
#include "console/ansi.h"
#include "console/console.h"
#include "console/terminal.h"

#include <cstdio>

void setcolor(unsigned short attribute) {
  terminalcolor(attribute);
}

void writeline(const char *text) {
  if (terminalutf8())
    std::fputs(withsmiley(text).c_str(), stdout);
  else
    std::fputs(text, stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

void writelineend() {
  std::fputc('\n', stdout);
}

void settitle(const char *title) {
  terminaltitle(title);
}

void restoreconsole() {
  terminalrestore();
}
