// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Start-up check for the kit, run in the emulator: each check of what the
// start-up code must have done before main gets a square on screen (see
// checks.h), in the order of the checks array.
//
// The start-up is run twice: after the first pass main spoils every
// variable and jumps to the start-up code again, so the second pass shows
// that .data is copied and .bss zeroed afresh, not just left as the
// emulator's reset found them. A word in video RAM past the mode 3 bitmap,
// which the start-up code leaves alone, tells the passes apart.

#include "checks.h"

#include <stdint.h>

extern "C" void start();
extern "C" const char __rom_end[];

// The variables the start-up code sets up; global, so the compiler cannot
// assume a call to the start-up code leaves them alone.
int initialised = 1234567;
char oddtext[5] = "abcd";
int zeroed;
int zeroedarray[64];
__attribute__((section(".ewram"))) int ewraminitialised = 0x5A5A1234;
__attribute__((section(".sbss"))) int ewramzeroed;

// A global whose constructor must have run before main.
struct counter {
  int value;
  counter() : value(77) {}
};
counter first;

// A second global that reads the first: constructors run in order.
struct follower {
  int value;
  follower() : value(first.value + 1) {}
};
follower second;

// A global with a destructor, registered through __cxa_atexit.
struct withdestructor {
  int value;
  withdestructor() : value(5) {}
  ~withdestructor() { value = 0; }
};
withdestructor third;

namespace {

volatile uint32_t *const passmark = reinterpret_cast<volatile uint32_t *>(0x06017FF0);
const uint32_t secondpass = 0x53544132;

// Thumb code called from ARM code.
__attribute__((target("thumb"), noinline)) int thumbadd(int a, int b) { return a + b * 3; }

// Code copied to IWRAM and run there.
__attribute__((section(".iwram"), long_call, noinline)) int iwramtwice(int a) { return a * 2; }

// A function-local static with a constructor.
int localstatic() {
  static counter local;
  return local.value;
}

// Address of a local variable: where the stack is.
__attribute__((noinline)) uintptr_t stackaddress() {
  volatile int here = 0;
  return reinterpret_cast<uintptr_t>(&here);
}

// Each check of the start-up's work.
bool datacopied() {
  return initialised == 1234567 && oddtext[0] == 'a' && oddtext[3] == 'd' && oddtext[4] == 0;
}
bool bsszeroed() {
  for (int v : zeroedarray)
    if (v != 0) return false;
  return zeroed == 0;
}
bool constructorsran() { return first.value == 77 && second.value == 78 && third.value == 5; }
bool ewramcopied() { return ewraminitialised == 0x5A5A1234; }
bool ewramzeroedcheck() { return ewramzeroed == 0; }
bool heapworks() {
  int *block = new int[100];
  uintptr_t at = reinterpret_cast<uintptr_t>(block);
  block[99] = 9;
  bool ok = at >= 0x02000000 && at < 0x02040000 && block[99] == 9;
  delete[] block;
  return ok;
}
bool interworks() { return thumbadd(1, 2) == 7; }
bool iwramcode() {
  uintptr_t at = reinterpret_cast<uintptr_t>(&iwramtwice);
  return at >= 0x03000000 && at < 0x03008000 && iwramtwice(21) == 42;
}
bool staticlocal() { return localstatic() == 77; }
bool stackiniwram() {
  uintptr_t at = stackaddress();
  return at >= 0x03000000 && at < 0x03007F00;
}
bool romendaligned() {
  uintptr_t at = reinterpret_cast<uintptr_t>(__rom_end);
  return at > 0x08000000 && at < 0x0A000000 && at % 256 == 0;
}
bool secondpassreached() { return *passmark == secondpass; }

bool (*const checks[])() = {
    datacopied, bsszeroed, constructorsran, ewramcopied,  ewramzeroedcheck, heapworks,
    interworks, iwramcode, staticlocal,     stackiniwram, romendaligned,    secondpassreached,
};

// Spoils every variable the start-up code sets, so a second pass must set them again.
void spoil() {
  initialised = 1;
  oddtext[0] = 'z';
  zeroed = 3;
  for (int &v : zeroedarray) v = -1;
  ewraminitialised = 2;
  ewramzeroed = 4;
  first.value = 0;
  second.value = 0;
  third.value = 0;
}

}  // namespace

int main() {
  if (*passmark != secondpass) {
    *passmark = secondpass;
    spoil();
    start();
  }
  runchecks(checks);
  for (;;) {
    __asm__ volatile("" ::: "memory");
  }
}
