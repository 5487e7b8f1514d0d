// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// C99's formatted input and output on the GBA (cformats.h): each case's
// line goes to standard output as "name=text", through the program's
// _write (debugout.h) to the test, which compares it with the host's C
// library; the program then exits.

#include "cformats.h"
#include "debugout.h"

#include <stdio.h>

namespace {

// Writes one case's line to standard output.
void report(const char *name, const char *text) { printf("%s=%s\n", name, text); }

}  // namespace

int main() {
  cformats::allcases(report);
  return 0;
}
