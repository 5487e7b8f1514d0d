// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Check of the kit's memcpy, memmove, memset and 32-bit division (memory.s
// and divide.s), run in the emulator: each against a reference of our own
// that goes a byte (or a bit) at a time. Copies and fills take every
// alignment of source and destination and every length from 0 to 80, and
// some large ones, with guard bytes around the destination that must not
// change; memmove overlaps both ways; division takes a table of edge
// operands against each other and 4,000 pseudo-random pairs, and division
// by zero must reach __aeabi_idiv0 with libgcc's values. With ROM defined
// the program turns on __gba_rom_routines and the routines must run from
// ROM instead of IWRAM. The program sets WAITCNT (0x04000204) to 0x4317,
// ROM at 3/1 wait states, as games do. Squares (see checks.h):
//   0 memcpy   1 memmove   2 memset   3 the ARM EABI's names
//   4 unsigned division   5 signed division   6 pseudo-random divisions
//   7 division by zero   8 the routines are in IWRAM (in ROM with ROM)

#include "checks.h"

#include <limits.h>
#include <stddef.h>
#include <stdint.h>
#include <string.h>

#ifdef ROM
LINKSWITCH(__gba_rom_routines);
#endif

extern "C" {
void __aeabi_memcpy4(void *, const void *, size_t);
void __aeabi_memcpy8(void *, const void *, size_t);
void __aeabi_memmove(void *, const void *, size_t);
void __aeabi_memset(void *, size_t, int);
void __aeabi_memclr(void *, size_t);
void __aeabi_memclr4(void *, size_t);
void bzero(void *, size_t);
unsigned __aeabi_uidiv(unsigned, unsigned);
int __aeabi_idiv(int, int);

// libgcc's hook for a division by zero: counts the calls and returns what
// it is given, as libgcc's own does. The count is volatile: the compiler
// takes a division for a pure operation and would read it too early.
volatile int zerodivisions;
int __aeabi_idiv0(int value) {
  zerodivisions = zerodivisions + 1;
  return value;
}
}

namespace {

// Calls through volatile pointers: the compiler neither inlines nor folds them.
void *(*volatile copy)(void *, const void *, size_t) = memcpy;
void *(*volatile move)(void *, const void *, size_t) = memmove;
void *(*volatile fill)(void *, int, size_t) = memset;

const int guard = 8;
const int largest = 4100;
unsigned char source[largest + 2 * guard + 8], target[largest + 2 * guard + 8], expected[largest + 2 * guard + 8];

// The lengths tried: every one up to 80, then some large ones (through
// every round of the unrolled loops and across their ends).
const int large[] = {127, 255, 703, 704, 705, 2113, largest};

template <typename each>
void everylength(each f) {
  for (int n = 0; n <= 80; ++n) f(n);
  for (int n : large) f(n);
}

// How much of the buffers a case uses: the length, the guards, the offsets.
int span;

// Fills the buffers, as far as a case of length n uses them, with a
// pattern that differs from byte to byte.
void prepare(int n, int seed) {
  span = n + 2 * guard + 8 + 12;
  if (span > static_cast<int>(sizeof target)) span = sizeof target;
  for (int i = 0; i < span; ++i) {
    source[i] = static_cast<unsigned char>(i * 7 + seed);
    target[i] = expected[i] = static_cast<unsigned char>(i * 13 + 101 - seed);
  }
}

// Whether the target holds what it should, guards included; compared a
// byte at a time, so as not to lean on the routines under test.
bool same() {
  for (int i = 0; i < span; ++i)
    if (target[i] != expected[i]) return false;
  return true;
}

bool copies() {
  bool ok = true;
  for (int from = 0; from < 4; ++from)
    for (int to = 0; to < 4; ++to)
      everylength([&](int n) {
        prepare(n, from + to);
        for (int i = 0; i < n; ++i) expected[guard + to + i] = source[from + i];
        ok = ok && copy(target + guard + to, source + from, static_cast<size_t>(n)) == target + guard + to && same();
      });
  return ok;
}

bool moves() {
  bool ok = true;
  for (int from = 0; from < 4; ++from)
    for (int shift = -9; shift <= 9; ++shift)
      everylength([&](int n) {
        if (n > 80 && shift != -4 && shift != 1 && shift != 4) return;
        prepare(n + 12, n + shift);
        const int at = guard + 12 + from, to = at + shift;
        if (to + n > span || at + n > span) return;
        // The reference goes through a copy of its own.
        for (int i = 0; i < n; ++i) source[i] = target[at + i];
        for (int i = 0; i < n; ++i) expected[to + i] = source[i];
        ok = ok && move(target + to, target + at, static_cast<size_t>(n)) == target + to && same();
      });
  return ok;
}

bool fills() {
  bool ok = true;
  for (int to = 0; to < 4; ++to)
    everylength([&](int n) {
      prepare(n, to);
      const int value = 0x1A5 + n;  // only its low byte counts
      for (int i = 0; i < n; ++i) expected[guard + to + i] = static_cast<unsigned char>(value);
      ok = ok && fill(target + guard + to, value, static_cast<size_t>(n)) == target + guard + to && same();
    });
  return ok;
}

bool eabinames() {
  bool ok = true;
  prepare(120, 1);
  for (int i = 0; i < 64; ++i) expected[guard + i] = source[4 + i];
  __aeabi_memcpy4(target + guard, source + 4, 64);
  ok = ok && same();
  for (int i = 0; i < 40; ++i) expected[guard + 8 + i] = source[8 + i];
  __aeabi_memcpy8(target + guard + 8, source + 8, 40);
  ok = ok && same();
  for (int i = 0; i < 33; ++i) expected[guard + 1 + i] = 0xC3;
  __aeabi_memset(target + guard + 1, 33, 0x2C3);
  ok = ok && same();
  for (int i = 0; i < 50; ++i) expected[guard + 3 + i] = 0;
  __aeabi_memclr(target + guard + 3, 50);
  ok = ok && same();
  for (int i = 0; i < 36; ++i) expected[guard + 60 + i] = 0;
  __aeabi_memclr4(target + guard + 60, 36);
  ok = ok && same();
  for (int i = 0; i < 5; ++i) expected[guard + 99 + i] = 0;
  bzero(target + guard + 99, 5);
  ok = ok && same();
  for (int i = 19; i >= 0; --i) expected[guard + 2 + i] = expected[guard + i];
  __aeabi_memmove(target + guard + 2, target + guard, 20);
  return ok && same();
}

// Division a bit at a time, with shifts only.
uint32_t referencedivide(uint32_t n, uint32_t d, uint32_t &remainder) {
  uint32_t q = 0, r = 0;
  for (int bit = 31; bit >= 0; --bit) {
    r = r << 1 | (n >> bit & 1);
    if (r >= d) {
      r -= d;
      q |= 1u << bit;
    }
  }
  remainder = r;
  return q;
}

// n / d and n % d as C gives them, through the kit's routines.
bool unsignedright(uint32_t n, uint32_t d) {
  volatile uint32_t a = n, b = d;
  uint32_t r = 0;
  const uint32_t q = referencedivide(n, d, r);
  return a / b == q && a % b == r && __aeabi_uidiv(n, d) == q;
}

bool signedright(int32_t n, int32_t d) {
  volatile int32_t a = n, b = d;
  if (n == INT_MIN && d == -1) return a / b == INT_MIN && a % b == 0;
  const uint32_t un = n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
  const uint32_t ud = d < 0 ? 0u - static_cast<uint32_t>(d) : static_cast<uint32_t>(d);
  uint32_t r = 0;
  const uint32_t q = referencedivide(un, ud, r);
  const int32_t sq = static_cast<int32_t>((n < 0) != (d < 0) ? 0u - q : q);
  const int32_t sr = static_cast<int32_t>(n < 0 ? 0u - r : r);
  return a / b == sq && a % b == sr && __aeabi_idiv(n, d) == sq;
}

// The edges: 0, 1, the largest values, INT_MIN and -1, powers of two and their neighbours.
uint32_t edges[64];
int edgecount;

void makeedges() {
  const uint32_t fixed[] = {0, 1, 2, 3, 7, 10, 0x7FFFFFFF, 0x80000000u, 0x80000001u, 0xFFFFFFFEu, 0xFFFFFFFFu, 123456789};
  for (uint32_t v : fixed) edges[edgecount++] = v;
  for (int bit = 2; bit < 32; bit += 3) {
    edges[edgecount++] = (1u << bit) - 1;
    edges[edgecount++] = 1u << bit;
    edges[edgecount++] = (1u << bit) + 1;
  }
}

bool unsigneddivision() {
  bool ok = true;
  for (int i = 0; i < edgecount; ++i)
    for (int j = 0; j < edgecount; ++j)
      if (edges[j] != 0) ok = ok && unsignedright(edges[i], edges[j]);
  return ok;
}

bool signeddivision() {
  bool ok = true;
  for (int i = 0; i < edgecount; ++i)
    for (int j = 0; j < edgecount; ++j)
      if (edges[j] != 0) ok = ok && signedright(static_cast<int32_t>(edges[i]), static_cast<int32_t>(edges[j]));
  return ok;
}

// 4,000 pairs from a linear congruential generator; the divisor's size is
// random too, so that every quotient length comes up.
bool randomdivisions() {
  uint32_t state = 12345;
  auto next = [&state] {
    state = state * 1664525u + 1013904223u;
    return state;
  };
  bool ok = true;
  for (int i = 0; i < 2000 && ok; ++i) {
    const uint32_t n = next();
    const uint32_t d = next() >> (next() >> 27);
    if (d == 0) continue;
    ok = unsignedright(n, d) && signedright(static_cast<int32_t>(n), static_cast<int32_t>(d));
  }
  return ok;
}

// Each quotient goes into a volatile variable: the compiler takes a
// division for a pure operation and would otherwise move it past the
// count's reading, or turn "n / d == 0" into "n < d".
bool divisionbyzero() {
  volatile uint32_t zero = 0, five = 5, nothing = 0;
  volatile int32_t szero = 0, plus = 7, minus = -7, snothing = 0;
  volatile uint32_t u1, u2;
  volatile int32_t s1, s2, s3;
  const int before = zerodivisions;
  u1 = five / zero;
  u2 = nothing / zero;
  s1 = plus / szero;
  s2 = minus / szero;
  s3 = snothing / szero;
  return u1 == 0xFFFFFFFFu && u2 == 0 && s1 == INT_MAX && s2 == INT_MIN && s3 == 0 && zerodivisions == before + 5;
}

bool whererun() {
  const uintptr_t at = reinterpret_cast<uintptr_t>(copy) & 0xFF000000u;
#ifdef ROM
  return at == 0x08000000;
#else
  return at == 0x03000000 && (reinterpret_cast<uintptr_t>(&__aeabi_uidiv) & 0xFF000000u) == 0x03000000;
#endif
}

}  // namespace

int main() {
  *reinterpret_cast<volatile uint16_t *>(0x04000204) = 0x4317;  // WAITCNT: ROM as games set it
  makeedges();
  bool (*const checks[])() = {copies, moves, fills, eabinames, unsigneddivision, signeddivision, randomdivisions,
                              divisionbyzero, whererun};
  runchecks(checks);
  return 0;
}
