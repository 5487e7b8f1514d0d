// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
#include "registers.h"

// Turns decoded instructions into path state: register values and the stack offset go into
// pathstate, the way control leaves into effect.
regvalue unknownvalue() { return {}; }

// The mask makes -4 0xFFFFFFFC, as a register holds it.
regvalue constantvalue(int64_t v) { return {regvalue::constant, v & 0xFFFFFFFF}; }

void setregister(pathstate &state, effect &e, int r, regvalue value) {
  if (r == state.lastcompare) state.lastcompare = -1;
  if (r == sp) {
    if (value.kind == regvalue::stackrelative)
      state.sp = value.value;
    else
      e.spunknown = true;
    return;
  }
  if (r != pc) state.regs[r] = value;
}

void aftercall(pathstate &state) {
  for (int r : {0, 1, 2, 3, 12, lr}) state.regs[r] = unknownvalue();
  state.lastcompare = -1;
}

void toaddress(effect &e, const regvalue &value, bool call) {
  if (value.kind == regvalue::constant) {
    e.kind = call ? flow::call : flow::branch;
    e.target = static_cast<uint32_t>(value.value);
    return;
  }
  e.kind = call ? flow::callindirect : flow::jumpindirect;
}

void branchexchange(pathstate &state, effect &e, int rm, const regvalue &target, bool linkset) {
  // After push {r4, lr}, pop {r4}, pop {r3}, the offset is back at 0, so bx r3 returns.
  if ((rm == lr || (target.kind == regvalue::popped && state.sp == 0)) && !linkset) {
    e.kind = flow::ret;
    return;
  }
  toaddress(e, target, linkset);
  // Comes last, since target may refer to a register this clears.
  if (linkset) aftercall(state);
}

int bitcount(uint32_t bits) {
  int count = 0;
  // Each step clears the lowest set bit: 12, 8, 0 counts 2.
  for (; bits; bits &= bits - 1) ++count;
  return count;
}
