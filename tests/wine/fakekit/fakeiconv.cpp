// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Fake bin/fakeiconv.dll: what the fake compiler proper cannot start without.
#include "fakeiconv.h"

extern "C" __declspec(dllexport) const char *fakeobjectheader() {
  return "fake object\n";
}
