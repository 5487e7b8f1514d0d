// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Heap check for the kit, run in the emulator: malloc and new take EWRAM
// past the program's sections up to EWRAM's end and no further, and fail
// the standard way when a block does not fit; blocks of more than 200 KiB
// come whole. Each check gets a square on
// screen (see checks.h).

#include "checks.h"

#include <errno.h>
#include <new>
#include <stdint.h>
#include <stdlib.h>

extern "C" char __ewram_end[];

namespace {

const uintptr_t ewramend = 0x02040000;
const size_t ewramsize = 256 * 1024;
const size_t blocksize = 4096;
// More blocks than EWRAM can hold, so the loop must end by being refused.
const int mostblocks = 80;

// Where each block of the filling loop was put.
void *blocks[mostblocks];
int blockcount;

uintptr_t address(const void *p) { return reinterpret_cast<uintptr_t>(p); }

// Hands a block to code the compiler cannot see, so it cannot leave out the
// allocation (it may drop one whose block nobody uses).
void *keep(void *block) {
  __asm__ volatile("" : "+r"(block)::"memory");
  return block;
}

// Each check of the heap.
bool largerthanewramrefused() {
  errno = 0;
  void *block = keep(malloc(ewramsize + 1));
  free(block);
  return block == nullptr && errno == ENOMEM;
}
bool megabyterefused() {
  errno = 0;
  void *block = keep(malloc(1024 * 1024));
  free(block);
  return block == nullptr && errno == ENOMEM;
}
bool fillingstopsinsideewram() {
  errno = 0;
  blockcount = 0;
  while (blockcount < mostblocks) {
    void *block = keep(malloc(blocksize));
    if (block == nullptr) break;
    blocks[blockcount++] = block;
  }
  if (blockcount == mostblocks || errno != ENOMEM) return false;
  for (int i = 0; i < blockcount; ++i)
    if (address(blocks[i]) < address(__ewram_end) || address(blocks[i]) + blocksize > ewramend) return false;
  // The heap really reaches EWRAM's end: the blocks fill all of what lies
  // past the sections but for less than three blocks (malloc's own words,
  // the C++ runtime's small reserve for exceptions, the refused block).
  return static_cast<size_t>(blockcount + 3) * blocksize > ewramend - address(__ewram_end);
}
bool blocksdonotoverlap() {
  for (int i = 0; i < blockcount; ++i) static_cast<char *>(blocks[i])[blocksize - 1] = static_cast<char>(i);
  for (int i = 0; i < blockcount; ++i)
    if (static_cast<char *>(blocks[i])[blocksize - 1] != static_cast<char>(i)) return false;
  return true;
}
bool freedmemoryservesagain() {
  for (int i = 0; i < blockcount; ++i) free(blocks[i]);
  void *block = keep(malloc(128 * 1024));
  bool ok = block != nullptr && address(block) >= address(__ewram_end) && address(block) + 128 * 1024 <= ewramend;
  free(block);
  return ok;
}
bool newthrowsbadalloc() {
  try {
    char *block = static_cast<char *>(keep(new char[ewramsize]));
    delete[] block;
  } catch (const std::bad_alloc &) {
    return true;
  }
  return false;
}
// One block of more than 200 KiB, written from end to end, and a block
// grown by realloc past 200 KiB keeping what it held.
bool largeblock() {
  const size_t large = 210 * 1024;
  unsigned char *block = static_cast<unsigned char *>(keep(malloc(large)));
  if (block == nullptr || address(block) < address(__ewram_end) || address(block) + large > ewramend) return false;
  for (size_t i = 0; i < large; i += 512) block[i] = static_cast<unsigned char>(i >> 9);
  block[large - 1] = 0xA5;
  bool ok = block[large - 1] == 0xA5;
  for (size_t i = 0; i < large; i += 512) ok = ok && block[i] == static_cast<unsigned char>(i >> 9);
  free(block);
  return ok;
}
// Every 61st byte of a grown block is marked, a stride that meets every
// offset within a word and keeps the check short.
const size_t stride = 61;
bool reallocgrows() {
  size_t size = 1024;
  unsigned char *block = static_cast<unsigned char *>(keep(malloc(size)));
  for (size_t i = 0; block && i < size; i += stride) block[i] = static_cast<unsigned char>(i * 7);
  while (block && size < 205 * 1024) {
    size_t grown = size * 2 > 205 * 1024 ? 205 * 1024 : size * 2;
    unsigned char *moved = static_cast<unsigned char *>(keep(realloc(block, grown)));
    if (moved == nullptr) {
      free(block);
      return false;
    }
    for (size_t i = (size + stride - 1) / stride * stride; i < grown; i += stride)
      moved[i] = static_cast<unsigned char>(i * 7);
    block = moved;
    size = grown;
  }
  bool ok = block != nullptr && address(block) + size <= ewramend;
  for (size_t i = 0; ok && i < size; i += stride) ok = block[i] == static_cast<unsigned char>(i * 7);
  free(block);
  return ok;
}
bool nothrownewreturnsnull() {
  char *block = static_cast<char *>(keep(new (std::nothrow) char[ewramsize]));
  bool refused = block == nullptr;
  delete[] block;
  return refused;
}

// The order of the squares.
bool (*const checks[])() = {
    largerthanewramrefused, megabyterefused,    fillingstopsinsideewram, blocksdonotoverlap,
    freedmemoryservesagain, newthrowsbadalloc, nothrownewreturnsnull, largeblock, reallocgrows,
};

}  // namespace

int main() {
  runchecks(checks);
  for (;;) {
    __asm__ volatile("" ::: "memory");
  }
}
