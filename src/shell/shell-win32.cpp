// Command lines on Windows: handed to cmd.exe through the C runtime.
#include "shell/shell.h"

#include <cstdlib>

int runcommand(const char *line) {
  return std::system(line);
}

const char *toolchainlocation() {
  return "DevKit Advance, in C:\\devkitadv";
}
