// The Windows console: colour through the text attribute, the window title.
// Message lines are written in lines.cpp, through the C runtime.
#include "console/console.h"

#include <windows.h>

void setcolor(unsigned short attribute) {
  SetConsoleTextAttribute(GetStdHandle(STD_OUTPUT_HANDLE), attribute);
}

void settitle(const char *title) {
  SetConsoleTitleA(title);
}
