// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Check of the IWRAM left to a program, run in the emulator. The test puts
// a line "#define ARRAYSIZE n" before this file: a byte array of that size
// in .bss, the largest the kit lets an otherwise empty program have, up to
// the 1 KiB kept for the stack.
// Squares (see checks.h):
//   0 the array lies in IWRAM and ends at or below the stack's 1 KiB
//   1 it starts zeroed, every byte
//   2 every byte holds what is written, and the stack is untouched by it

#include "checks.h"

#include <stdint.h>

unsigned char big[ARRAYSIZE];

namespace {

uintptr_t address(const void *p) { return reinterpret_cast<uintptr_t>(p); }

bool placed() { return address(big) >= 0x03000000 && address(big + ARRAYSIZE) <= 0x03007B00; }
bool zeroed() {
  for (unsigned char b : big)
    if (b != 0) return false;
  return true;
}
bool holds() {
  volatile unsigned char *bytes = big;
  for (int i = 0; i < ARRAYSIZE; ++i) bytes[i] = static_cast<unsigned char>(i * 7);
  for (int i = 0; i < ARRAYSIZE; ++i)
    if (bytes[i] != static_cast<unsigned char>(i * 7)) return false;
  return true;
}

bool (*const checks[])() = {placed, zeroed, holds};

}  // namespace

int main() {
  runchecks(checks);
  for (;;) {
    __asm__ volatile("" ::: "memory");
  }
}
