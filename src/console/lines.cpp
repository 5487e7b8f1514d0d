// Message lines and bare line ends, through the C runtime's standard output.
// In text mode the runtime turns the line end into the platform's own.
#include "console/console.h"

#include <cstdio>

void writeline(const char *text) {
  std::fputs(text, stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

void writelineend() {
  std::fputc('\n', stdout);
}
