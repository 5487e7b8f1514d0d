// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// A chain of calls with large frames, each used whole, run down to its
// deepest and back: main, outer, middle, inner, each filling a table of
// its own and summing it. The kit's link works out the chain's stack from
// the frames, and the stack it leaves written shows how deep it went:
// the two should agree. The program ends, halted, when the chain returns.

namespace {

// Fills a table of count words from seed and sums it, so that the whole
// table is written and read.
template <int count>
int fillandsum(volatile int (&table)[count], int seed) {
  for (int i = 0; i < count; ++i) table[i] = seed + i;
  int sum = 0;
  for (int i = 0; i < count; ++i) sum += table[i];
  return sum;
}

__attribute__((noinline)) int inner(int seed) {
  volatile int table[120];
  return fillandsum(table, seed);
}

__attribute__((noinline)) int middle(int seed) {
  volatile int table[80];
  return inner(seed + 1) + fillandsum(table, seed);
}

__attribute__((noinline)) int outer(int seed) {
  volatile int table[50];
  return middle(seed + 1) + fillandsum(table, seed);
}

}  // namespace

int main() {
  volatile int table[20];
  const int seed = *reinterpret_cast<volatile unsigned short *>(0x04000130) & 1;
  return outer(seed) + fillandsum(table, seed) == 1;
}
