// Pauses on Windows.
#include "shell/shell.h"

#include <windows.h>

void sleepms(unsigned milliseconds) {
  Sleep(milliseconds);
}
