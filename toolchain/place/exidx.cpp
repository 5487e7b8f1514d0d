// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Sorting the exception index, from the ARM EHABI's description of it:
// each entry is two words; the first is a 31-bit offset, relative to the
// word itself, to the function's start; the second is 1 (the function
// cannot be unwound), a word with bit 31 set (the unwinding instructions
// inline), or a 31-bit offset, relative to that second word, to the
// function's entry in .ARM.extab.
#include "exidx.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// A 31-bit place-relative offset's target, from the word at address.
uint32_t target(uint32_t word, uint32_t address) {
  const int32_t offset = static_cast<int32_t>(word << 1) >> 1;
  return address + static_cast<uint32_t>(offset);
}

// The word at address for a 31-bit place-relative offset to target.
uint32_t offsetto(uint32_t to, uint32_t address) { return (to - address) & 0x7FFFFFFFu; }

// An entry by what its words stand for: the function, and the extab
// entry it points at (when points) or its second word as it is.
struct entry {
  uint32_t function;
  bool points;
  uint32_t second;
};

}  // namespace

bool sortexidx(elfprogram &program) {
  const elfsection *table = nullptr;
  for (const elfsection &s : program.sections)
    if (s.name == ".ARM.exidx" && s.bits) table = &s;
  if (!table) return true;
  const uint32_t start = table->address, count = table->size / 8;
  std::vector<entry> entries;
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t at = start + 8 * i;
    uint32_t first = 0, second = 0;
    if (!readword(program, at, first) || !readword(program, at + 4, second)) return false;
    const bool points = second != 1 && !(second & 0x80000000u);
    entries.push_back({target(first, at), points, points ? target(second, at + 4) : second});
  }
  std::stable_sort(entries.begin(), entries.end(),
                   [](const entry &a, const entry &b) { return a.function < b.function; });
  std::vector<uint8_t> bytes;
  auto put = [&](uint32_t w) {
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(w >> shift));
  };
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t at = start + 8 * i;
    put(offsetto(entries[i].function, at));
    put(entries[i].points ? offsetto(entries[i].second, at + 4) : entries[i].second);
  }
  return bytes.empty() || writebytes(program, start, bytes);
}
