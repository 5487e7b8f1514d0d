// Heap check for the kit, run in the emulator: malloc and new take EWRAM
// past the program's sections up to EWRAM's end and no further, and fail
// the standard way when a block does not fit. Each check gets a square on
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
bool nothrownewreturnsnull() {
  char *block = static_cast<char *>(keep(new (std::nothrow) char[ewramsize]));
  bool refused = block == nullptr;
  delete[] block;
  return refused;
}

// The order of the squares.
bool (*const checks[])() = {
    largerthanewramrefused, megabyterefused,    fillingstopsinsideewram, blocksdonotoverlap,
    freedmemoryservesagain, newthrowsbadalloc, nothrownewreturnsnull,
};

}  // namespace

int main() {
  runchecks(checks);
  for (;;) {
    __asm__ volatile("" ::: "memory");
  }
}
