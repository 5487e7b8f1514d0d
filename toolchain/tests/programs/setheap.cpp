// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// _set_heap check, run in the emulator: DevKit Advance's _set_heap(start,
// limit) moves the heap that malloc and new take from to the given memory.
// The program (whose C++ runtime has already taken EWRAM from the heap
// before main) moves it to a range at the top of EWRAM, past what the heap
// took, then to an IWRAM arena; blocks handed out before a move keep their
// place and contents. Each block is larger than what malloc may still hold
// free from before the move, so each comes from the heap as it is then.
// A move below memory malloc already took serves too.
// Squares (see checks.h):
//   0 after the first move, a block lies in the first range
//   1 a block larger than the range left is refused: null and ENOMEM
//   2 after the second move, a block lies in the second range
//   3 the blocks from before the move keep their contents and free as usual
//   4 new takes from the moved heap too
//   5 a move below memory malloc took: a block from there, and one larger
//     than the range is refused (null and ENOMEM)

#include "checks.h"

#include <errno.h>
#include <stdlib.h>
#include <string.h>

extern "C" void _set_heap(char *start, char *limit);
extern "C" char __heap_start[];

namespace {

char *const first = reinterpret_cast<char *>(0x02030000);
const int firstsize = 12 * 1024, secondsize = 24 * 1024;
__attribute__((aligned(8))) char second[secondsize];
__attribute__((section(".sbss"), aligned(8))) char lower[16 * 1024];

void *blocks[2];

// Hands a block to code the compiler cannot see, so it keeps the allocation.
void *keep(void *block) {
  __asm__ volatile("" : "+r"(block)::"memory");
  return block;
}

bool within(const void *block, int size, const char *start, int length) {
  return block != nullptr && static_cast<const char *>(block) >= start &&
         static_cast<const char *>(block) + size <= start + length;
}

bool firstrange() {
  void *before = keep(malloc(16));
  bool below = static_cast<char *>(before) + 8192 < first && __heap_start < first;
  free(before);
  _set_heap(first, first + firstsize);
  blocks[0] = keep(malloc(4500));
  if (blocks[0]) memset(blocks[0], 0x5A, 4500);
  return below && within(blocks[0], 4500, first, firstsize);
}
bool limitholds() {
  errno = 0;
  void *block = keep(malloc(firstsize));
  bool ok = block == nullptr && errno == ENOMEM;
  free(block);
  return ok;
}
bool secondrange() {
  _set_heap(second, second + secondsize);
  blocks[1] = keep(malloc(9000));
  if (blocks[1]) memset(blocks[1], 0xA5, 9000);
  return within(blocks[1], 9000, second, secondsize);
}
bool kept() {
  const unsigned char *a = static_cast<const unsigned char *>(blocks[0]);
  const unsigned char *b = static_cast<const unsigned char *>(blocks[1]);
  bool ok = a && b && a[0] == 0x5A && a[4499] == 0x5A && b[0] == 0xA5 && b[8999] == 0xA5;
  for (void *block : blocks) free(block);
  void *again = keep(malloc(9000));
  ok = ok && within(again, 9000, second, secondsize);
  free(again);
  return ok;
}
bool newtoo() {
  char *block = static_cast<char *>(keep(new char[10000]));
  bool ok = within(block, 10000, second, secondsize);
  delete[] block;
  return ok;
}
bool lowerserves() {
  _set_heap(lower, lower + sizeof lower);
  void *fits = keep(malloc(12 * 1024));
  errno = 0;
  void *block = keep(malloc(secondsize));
  bool ok = within(fits, 12 * 1024, lower, sizeof lower) && block == nullptr && errno == ENOMEM;
  free(block);
  free(fits);
  return ok;
}

bool (*const checks[])() = {firstrange, limitholds, secondrange, kept, newtoo, lowerserves};

}  // namespace

int main() {
  runchecks(checks);
  for (;;) {
    __asm__ volatile("" ::: "memory");
  }
}
