// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Hot code the kit's link moves to IWRAM, run in the emulator: a program
// that spends its time in a few functions reached every way a program
// reaches code (a direct call, a pointer, a virtual function, an interrupt
// handler), which call back into code left in ROM and throw exceptions,
// beside a function the program puts in IWRAM itself. It times its work
// with the timers, prints on its debug output where each function lies,
// the cycles and its results, and ends. With PLACEMENT_OFF defined it
// turns placement off with the link switch.
// Squares (see checks.h):
//   0 the cold function was called back once per call of the hot ones
//   1 the function pointer and the virtual function gave the direct call's
//   results 2 the VBlank handler ran once per frame and its work gave what
//   main's gives 3 an exception thrown in a hot function reached main 4 an
//   exception thrown in the program's own IWRAM function reached main
// Hardware facts (and hardware.h): TM2CNT 0x04000108 and TM3CNT
// 0x0400010C (reload, then control: bit 7 on, bit 2 counting the timer
// before's overflows; prescaler 0 is one count a cycle); VBlankIntrWait
// is SWI 5, its number in bits 16-23 in ARM code.

#include <stdint.h>
#include <stdio.h>

#include "checks.h"
#include "debugout.h"
#include "hardware.h"

#ifdef PLACEMENT_OFF
LINKSWITCH(__gba_rom_code);
#endif

extern "C" char __iwramhot_start[], __iwramhot_end[], __iwram_start[];

// The program's own IWRAM code, as DevKit Advance's CODE_IN_IWRAM puts it.
#define CODE_IN_IWRAM __attribute__((section(".iwram"), long_call))

volatile uint32_t sink;
int coldcalls;

// Called back from the hot functions, once a call: stays in ROM.
__attribute__((noipa)) void cold(uint32_t value) {
  coldcalls = coldcalls + 1;
  sink = value;
}

// The hot functions: each mixes seed n times.
__attribute__((noipa)) uint32_t mix(uint32_t seed, int n) {
  uint32_t h = seed;
  for (int i = 0; i < n; ++i) h = (h ^ (h >> 13)) * 0x9E3779B1u + static_cast<uint32_t>(i);
  cold(h);
  return h;
}

__attribute__((noipa)) uint32_t rotate(uint32_t seed, int n) {
  uint32_t h = seed;
  for (int i = 0; i < n; ++i) h = ((h << 5) | (h >> 27)) ^ (h + 0x7F4A7C15u);
  cold(h);
  return h;
}

// Reached through a pointer; throws for a negative count.
__attribute__((noipa)) uint32_t checkedmix(uint32_t seed, int n) {
  if (n < 0) throw n;
  uint32_t h = seed;
  for (int i = 0; i < n; ++i) h = h * 33u + (h >> 7);
  cold(h);
  return h;
}

// Reached through a virtual function.
struct worker {
  virtual ~worker() {}
  virtual uint32_t work(uint32_t seed, int n) const = 0;
};
struct rotator : worker {
  uint32_t work(uint32_t seed, int n) const override { return rotate(seed, n) ^ 1; }
};

// The VBlank handler's work.
__attribute__((noipa)) uint32_t framework(uint32_t seed, int n) {
  uint32_t h = seed;
  for (int i = 0; i < n; ++i) h = (h + 0x1234567u) ^ (h >> 3);
  return h;
}

// The program's own: throws for a negative count.
CODE_IN_IWRAM __attribute__((noinline)) uint32_t ownmix(uint32_t seed, int n) {
  if (n < 0) throw n * 2;
  uint32_t h = seed;
  for (int i = 0; i < n; ++i) h = h * 5u + 3u;
  return h;
}

namespace {

volatile uint16_t *const timer2reload = reinterpret_cast<volatile uint16_t *>(0x04000108);
volatile uint16_t *const timer2control = reinterpret_cast<volatile uint16_t *>(0x0400010A);
volatile uint16_t *const timer3reload = reinterpret_cast<volatile uint16_t *>(0x0400010C);
volatile uint16_t *const timer3control = reinterpret_cast<volatile uint16_t *>(0x0400010E);

const int framework_n = 3000;
volatile int frames;
volatile uint32_t framesum;

void onvblank() {
  frames = frames + 1;
  framesum = framesum + framework(static_cast<uint32_t>(frames), framework_n);
}

void vblankintrwait() { __asm__ volatile("swi 0x050000" ::: "r0", "r1", "r2", "r3", "r12", "lr", "memory"); }

uint32_t (*volatile pointed)(uint32_t, int) = checkedmix;

// Called once, so it stays in ROM: calls into the hot code from there.
__attribute__((noinline, cold)) uint32_t fromrom(const worker &w) {
  return mix(1, 100) + w.work(2, 100) + pointed(3, 100) + ownmix(4, 100);
}

uintptr_t address(const void *p) { return reinterpret_cast<uintptr_t>(p); }
uintptr_t address(uint32_t (*f)(uint32_t, int)) { return reinterpret_cast<uintptr_t>(f); }

}  // namespace

// The VBlank handler, in the order of IE's bits.
void (*IntrTable[14])() = {onvblank};

int main() {
  bool results[5];
  rotator r;
  const worker &w = r;

  // The timed work: timer 2 counts cycles, timer 3 its overflows.
  *timer2reload = 0;
  *timer3reload = 0;
  *timer3control = 1 << 7 | 1 << 2;
  *timer2control = 1 << 7;
  const int rounds = 80;
  uint32_t direct = 0, viapointer = 0, viavirtual = 0, own = 0;
  for (int i = 0; i < rounds; ++i) {
    direct += mix(static_cast<uint32_t>(i), 1000) + rotate(static_cast<uint32_t>(i), 1000) + 1;
    viapointer += pointed(static_cast<uint32_t>(i), 1000);
    viavirtual += w.work(static_cast<uint32_t>(i), 1000);
    own += ownmix(static_cast<uint32_t>(i), 1000);
  }
  *timer2control = 0;
  *timer3control = 0;
  const uint32_t cycles = static_cast<uint32_t>(*timer3reload) << 16 | *timer2reload;
  const uint32_t once = fromrom(w);
  results[0] = coldcalls == rounds * 4 + 3;

  uint32_t reference = 0, referencevirtual = 0;
  for (int i = 0; i < rounds; ++i) {
    reference += checkedmix(static_cast<uint32_t>(i), 1000);
    referencevirtual += rotate(static_cast<uint32_t>(i), 1000) ^ 1;
  }
  results[1] = viapointer == reference && viavirtual == referencevirtual;

  // Twenty frames of the VBlank handler's work, then the same from main.
  *dispstat = 1 << 3;
  *interruptenable = 1;
  *interruptmaster = 1;
  for (int i = 0; i < 20; ++i) vblankintrwait();
  *interruptmaster = 0;
  *interruptenable = 0;
  const int ran = frames;
  uint32_t mainsum = 0;
  for (int i = 1; i <= ran; ++i) mainsum += framework(static_cast<uint32_t>(i), framework_n);
  results[2] = ran >= 20 && ran <= 21 && framesum == mainsum;

  int thrown = 0;
  try {
    pointed(5, -21);
  } catch (int n) {
    thrown = n;
  }
  results[3] = thrown == -21;
  thrown = 0;
  try {
    ownmix(6, -4);
  } catch (int n) {
    thrown = n;
  }
  results[4] = thrown == -8;
  showchecks(results, 5);

  printf("hot %08lx %08lx\n", static_cast<unsigned long>(address(__iwramhot_start)),
         static_cast<unsigned long>(address(__iwramhot_end)));
  printf("iwram %08lx\n", static_cast<unsigned long>(address(__iwram_start)));
  printf("mix %08lx\n", static_cast<unsigned long>(address(mix)));
  printf("rotate %08lx\n", static_cast<unsigned long>(address(rotate)));
  printf("checkedmix %08lx\n", static_cast<unsigned long>(address(checkedmix)));
  printf("framework %08lx\n", static_cast<unsigned long>(address(framework)));
  printf("ownmix %08lx\n", static_cast<unsigned long>(address(ownmix)));
  printf("cold %08lx\n", static_cast<unsigned long>(address(reinterpret_cast<const void *>(cold))));
  printf("fromrom %08lx\n", static_cast<unsigned long>(address(reinterpret_cast<const void *>(fromrom))));
  printf("cycles %lu\n", static_cast<unsigned long>(cycles));
  printf("results %08lx %08lx %08lx %08lx %08lx %08lx\n", static_cast<unsigned long>(direct),
         static_cast<unsigned long>(viapointer), static_cast<unsigned long>(viavirtual),
         static_cast<unsigned long>(own), static_cast<unsigned long>(once), static_cast<unsigned long>(mainsum));
  return 0;
}
