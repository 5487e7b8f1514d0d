// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// .cartrom check, run in the emulator: data and code a program puts in
// .cartrom (or .cartrom.*) stay in ROM, between __cartrom_start and
// __cartrom_end, and are there to read and to run.
// Squares (see checks.h):
//   0 .cartrom data reads back
//   1 .cartrom code runs
//   2 both lie in ROM between __cartrom_start and __cartrom_end

#include "checks.h"

#include <stdint.h>

extern "C" const char __cartrom_start[], __cartrom_end[];

__attribute__((section(".cartrom"))) extern const int table[5] = {3, 1, 4, 1, 5};
__attribute__((section(".cartrom.code"), noinline)) int scaled(int x) { return x * 7; }

namespace {

bool inside(const void *p) {
  uintptr_t at = reinterpret_cast<uintptr_t>(p);
  return at >= 0x08000000 && at < 0x0A000000 && at >= reinterpret_cast<uintptr_t>(__cartrom_start) &&
         at < reinterpret_cast<uintptr_t>(__cartrom_end);
}

bool dataread() {
  const volatile int *entries = table;
  return entries[0] == 3 && entries[2] == 4 && entries[4] == 5;
}
bool coderan() { return scaled(6) == 42; }
bool placed() { return inside(table) && inside(table + 4) && inside(reinterpret_cast<const void *>(&scaled)); }

bool (*const checks[])() = {dataread, coderan, placed};

}  // namespace

int main() {
  runchecks(checks);
  for (;;) {
    __asm__ volatile("" ::: "memory");
  }
}
