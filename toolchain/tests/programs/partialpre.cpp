// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// A wrong-code fault of arm-none-eabi-gcc 12.2 at -O3, in its partial
// partial-redundancy elimination (-ftree-partial-pre): a global kept in a
// register across the loop is not refreshed after the loop stores a new
// value into it. On the first pass `now` is 0 and `next` 1, so the else
// branch sets `now` to 1; on the second pass the switch must see 1 and
// reach done(). The faulty code keeps switching on the old value and never
// gets there. The program has no undefined behaviour, and at -O2 it is
// right. The kit's compiler turns the pass off (toolchain/commands/gcc.in).
// Squares (see checks.h):
//   0 done() reached

#include "checks.h"

// Shows the one check and stays.
__attribute__((noipa)) void done() {
  const bool reached[] = {true};
  showchecks(reached, 1);
  for (;;) {
    __asm__ volatile("" ::: "memory");
  }
}

unsigned char now, next = 1, seen;

int main() {
  for (;;) {
    switch (now) {
    case 1:
      seen = 1;
      /* fall through */
    case 2:
      done();
      break;
    }
    if (next == now)
      next = 2;
    else
      now = next;
  }
}
