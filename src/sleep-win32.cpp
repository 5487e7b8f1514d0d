// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// The stage pause on Windows.
#include "sleep.h"

#include <windows.h>

void sleepms(unsigned milliseconds) {
  Sleep(milliseconds);
}
