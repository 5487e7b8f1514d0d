// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// The Windows console: colour through the text attribute, the window title, and
// message lines through the C runtime, whose text mode turns each line end into CR LF.
#include "console/console.h"

#include <cstdio>
#include <windows.h>

void setcolor(unsigned short attribute) {
  SetConsoleTextAttribute(GetStdHandle(STD_OUTPUT_HANDLE), attribute);
}

void writeline(const char *text) {
  std::fputs(text, stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

void writelineend() {
  std::fputc('\n', stdout);
}

void settitle(const char *title) {
  SetConsoleTitleA(title);
}

// The console keeps the tool's last colour and title, as it always has on Windows.
void restoreconsole() {}
