// The stage pause on Windows.
#include "sleep.h"

#include <windows.h>

void sleepms(unsigned milliseconds) {
  Sleep(milliseconds);
}
