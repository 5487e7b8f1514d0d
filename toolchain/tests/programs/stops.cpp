// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// A program that fails at run time, for the kit's stop screen. The test
// puts "#define FAILURE n" before this file, choosing how it fails (the
// cases below; 9 and 11 end without failing), and with HOOK defined the
// program has a __gba_stop_hook of its own. The stack overflows of 8 run
// with the kit's interrupt dispatcher handling VBlank when INTERRUPTS is
// 1, and their frames write all of their array, one byte of it or none
// of it as WRITES is 2, 1 or 0. First it paints the screen
// green, then, to fail, leaves the display as unlike the stop screen's as
// it can: rotated and scaled, mosaic, faded to black by the blending unit,
// a window that hides BG2, a palette of its own, forced blank; then it
// fails.
// Hardware facts (and hardware.h): DISPCNT 0x04000000 (mode 3, bit 7
// forced blank, bit 10 BG2, bit 13 window 0), BG2CNT 0x0400000C (bit 6
// mosaic), BG2PA-PD 0x04000020-26, BG2X 0x04000028, WIN0H/V 0x04000040/44,
// WININ 0x04000048, WINOUT 0x0400004A, MOSAIC 0x0400004C, BLDCNT
// 0x04000050 (BG2 target, brightness down: 0x00C4), BLDY 0x04000054,
// palette at 0x05000000; VBlankIntrWait is SWI 5.

#include "hardware.h"

#include <assert.h>
#include <stdio.h>
#include <stdlib.h>

#include <exception>
#include <stdexcept>
#include <string>

namespace {

volatile uint16_t &io(unsigned offset) { return *reinterpret_cast<volatile uint16_t *>(0x04000000 + offset); }

// The green screen, then, for a program that is to fail, the display in
// the state least like the stop screen's.
void paintandmessup() {
  volatile uint16_t *const screen = reinterpret_cast<volatile uint16_t *>(0x06000000);
  for (int i = 0; i < 240 * 160; ++i) screen[i] = 31 << 5;
  io(0x00) = 3 | 1 << 10;
  waitframes(2);
  if (FAILURE == 9 || FAILURE == 11) return;
  io(0x0C) = 1 << 6;
  io(0x20) = 0x80;
  io(0x22) = 0x40;
  io(0x24) = 0xFFC0;
  io(0x26) = 0x80;
  io(0x28) = 0x1234;
  io(0x40) = 0x10E0;
  io(0x44) = 0x1090;
  io(0x48) = 0;
  io(0x4A) = 0;
  io(0x4C) = 0x3333;
  io(0x50) = 0x00C4;
  io(0x54) = 16;
  for (int i = 0; i < 256; ++i) reinterpret_cast<volatile uint16_t *>(0x05000000)[i] = 0x7C1F;
  io(0x00) = 3 | 1 << 7 | 1 << 10 | 1 << 13;
}

volatile int three = 4;
volatile int vblanks;

[[maybe_unused]] void countvblank() { vblanks = vblanks + 1; }

void vblankintrwait() { __asm__ volatile("swi 0x050000" ::: "r0", "r1", "r2", "r3", "r12", "lr", "memory"); }

// A recursion that uses its frames, as real ones do: each fills a table
// and sums it. Each level takes a little over 100 bytes of stack: 60
// levels need about 6 KiB.
__attribute__((noinline)) int recurse(int depth) {
  volatile int table[24];
  for (int i = 0; i < 24; ++i) table[i] = depth + i;
  table[0] = depth == 0 ? 0 : recurse(depth - 1);
  int sum = 0;
  for (int i = 0; i < 24; ++i) sum += table[i];
  return sum;
}

// Data in IWRAM that an overflowing stack runs into: 20 KiB, leaving about 12 KiB for the stack.
volatile unsigned char below[20 * 1024];

// Takes an array's address, so that its frame keeps it, and writes its
// byte at index, if index is one.
__attribute__((noipa)) void keep(volatile char *array, int index) {
  if (index >= 0) array[index] = 1;
}

// A recursion whose frames each hold a 256-byte array, used as WRITES
// says: 60 levels need about 16 KiB.
__attribute__((noinline)) int witharray(int depth) {
  volatile char array[256];
#if WRITES == 2
  for (int i = 0; i < 256; ++i) array[i] = static_cast<char>(depth);
#elif WRITES == 1
  array[depth & 255] = static_cast<char>(depth);
#endif
  const int deeper = depth == 0 ? 0 : witharray(depth - 1);
  keep(array, -1);
  return deeper + 1;
}

}  // namespace

extern "C" {
// The lowest address the stack pointer may take (the kit's start-up code sets it).
extern uintptr_t __gba_stack_limit;  // NOLINT(bugprone-reserved-identifier)
}

namespace {

// A recursion of small frames (under the size that gets a check of its
// own) that goes 32 bytes past the stack's end, into its guard, and there
// waits for a VBlank, or not; then returns.
__attribute__((noinline)) int pastend(bool waitthere) {
  volatile int table[6];
  for (int i = 0; i < 6; ++i) table[i] = i;
  if (reinterpret_cast<uintptr_t>(&table[0]) > __gba_stack_limit - 32) return pastend(waitthere) + table[1];
  if (waitthere) vblankintrwait();
  return table[0];
}



}  // namespace

// A class whose constructor calls its own pure virtual function, through
// a function the compiler does not see into; outside the unnamed
// namespace, so that the compiler cannot know every class derived from it.
struct shape {
  shape() { describe(); }
  __attribute__((noipa)) void describe() { name(); }
  virtual void name() = 0;
  virtual ~shape() = default;
};
struct square : shape {
  void name() override {}
};
square *volatile made;

#if FAILURE == 10 || FAILURE == 12 || INTERRUPTS
// The kit's dispatcher calls countvblank at each VBlank.
typedef void (*interrupthandler)();
extern "C" const interrupthandler IntrTable[14] = {countvblank};
#endif

#ifdef HOOK
// Tells the log what it got, then returns (HOOK 1), or paints the screen
// blue and stops there for good (HOOK 2).
extern "C" void __gba_stop_hook(int kind, const char *title, const char *details) {
  fprintf(stderr, "hook %d %s|%s\n", kind, title, details);
#if HOOK == 2
  volatile uint16_t *const screen = reinterpret_cast<volatile uint16_t *>(0x06000000);
  for (int i = 0; i < 240 * 160; ++i) screen[i] = 31 << 10;
  io(0x00) = 3 | 1 << 10;
  for (;;) vblankintrwait();
#endif
}
#endif

// Has the kit's dispatcher count VBlanks, from two on.
[[maybe_unused]] void startvblank() {
  *dispstat = 1 << 3;
  *interruptenable = 1;
  *interruptmaster = 1;
  while (vblanks < 2) vblankintrwait();
}

int main() {
  below[0] = 1;
  paintandmessup();
#if FAILURE == 1
  assert(three == 3);
#elif FAILURE == 2
  abort();
#elif FAILURE == 3
  throw std::runtime_error("the sensor on port 2 did not answer");
#elif FAILURE == 4
  volatile char *block = new char[1 << 30];
  block[0] = 1;
#elif FAILURE == 5
  made = new square;
#elif FAILURE == 6
  std::terminate();
#elif FAILURE == 7
  std::string words;
  for (int i = 0; i < 120; ++i) words += "word" + std::to_string(i) + " ";
  throw std::runtime_error(words + "end");
#elif FAILURE == 8
#if INTERRUPTS
  startvblank();
#endif
  return witharray(60) == 0;
#elif FAILURE == 9
  return recurse(60) == 0;
#elif FAILURE == 10
  startvblank();
  pastend(true);
  for (;;) vblankintrwait();
#elif FAILURE == 12
  startvblank();
  pastend(false);
  for (;;) vblankintrwait();
#elif FAILURE == 13
  pastend(false);
#elif FAILURE == 11
  exit(3);
#endif
  return 0;
}
