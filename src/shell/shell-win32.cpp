// Command lines on Windows: handed to cmd.exe through the C runtime.
#include "shell/shell.h"

#include <cstdlib>

int runcommand(const char *line) {
  return std::system(line);  // NOLINT(cert-env33-c): handing the line to cmd.exe is the job
}

const char *toolchainlocation() {
  return "DevKit Advance, in C:\\devkitadv";
}
