// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Far call check, run in the emulator: __FarFunction and __FarProcedure
// reach a function passed as their first argument wherever it is, here in
// IWRAM, far out of a branch's reach from ROM, in ARM and in Thumb code.
// The function gets its own address first, then the caller's arguments.
// Squares (see checks.h):
//   0 __FarFunction returns an ARM IWRAM function's result
//   1 __FarFunction returns a Thumb IWRAM function's result
//   2 __FarProcedure runs an IWRAM procedure
//   3 the functions called do lie in IWRAM

#include "checks.h"

#include <stdint.h>

extern "C" {
int __FarFunction(const void *function, int a, int b);
void __FarProcedure(const void *procedure);
}

namespace {

volatile int touched;

__attribute__((section(".iwram"), noinline)) int armsum(const void *, int a, int b) { return a + 10 * b; }
__attribute__((section(".iwram"), target("thumb"), noinline)) int thumbproduct(const void *, int a, int b) {
  return a * b;
}
__attribute__((section(".iwram"), noinline)) void procedure(const void *) { touched = 77; }

bool iniwram(const void *function) {
  uintptr_t at = reinterpret_cast<uintptr_t>(function);
  return at >= 0x03000000 && at < 0x03008000;
}

bool armcall() { return __FarFunction(reinterpret_cast<const void *>(&armsum), 3, 4) == 43; }
bool thumbcall() { return __FarFunction(reinterpret_cast<const void *>(&thumbproduct), 6, 7) == 42; }
bool procedurecall() {
  __FarProcedure(reinterpret_cast<const void *>(&procedure));
  return touched == 77;
}
bool placed() {
  return iniwram(reinterpret_cast<const void *>(&armsum)) && iniwram(reinterpret_cast<const void *>(&thumbproduct)) &&
         iniwram(reinterpret_cast<const void *>(&procedure));
}

bool (*const checks[])() = {armcall, thumbcall, procedurecall, placed};

}  // namespace

int main() {
  runchecks(checks);
  for (;;) {
    __asm__ volatile("" ::: "memory");
  }
}
