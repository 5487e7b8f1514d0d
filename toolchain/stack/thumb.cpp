// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Thumb instructions (ARMv4T's 16-bit set, and its BL pair), by the
// encodings of the ARM Architecture Reference Manual: what each does to the
// stack pointer, the registers the analysis follows and the flow of the
// program.
#include "registers.h"

namespace {

// The value of register r as an operand (pc reads 4 ahead).
regvalue operand(const pathstate &state, int r, uint32_t address) {
  if (r == pc) return constantvalue(address + 4);
  if (r == sp) return {regvalue::stackrelative, state.sp};
  return state.regs[r];
}

// Adds a signed constant to a known value.
regvalue plus(const regvalue &a, int64_t amount) {
  if (a.kind == regvalue::stackrelative) return {regvalue::stackrelative, a.value + amount};
  if (a.kind == regvalue::constant) return constantvalue(a.value + amount);
  return unknownvalue();
}

// Register, hi-register and branch-exchange operations (format 5).
void hiregister(uint32_t h, uint32_t address, pathstate &state, effect &e, bool linkset) {
  const unsigned op = (h >> 8) & 3;
  const int rd = static_cast<int>(((h >> 4) & 8) | (h & 7)), rs = static_cast<int>((h >> 3) & 15);
  const regvalue source = operand(state, rs, address);
  if (op == 3) {  // bx
    branchexchange(state, e, rs, source, linkset);
    return;
  }
  if (op == 1) return;  // cmp
  regvalue result = unknownvalue();
  if (op == 2) {
    result = source;
    if (rd == lr && rs == pc) {
      state.linkset = true;
      state.regs[lr] = unknownvalue();
      return;
    }
  } else if (source.kind == regvalue::constant) {
    result = plus(operand(state, rd, address), static_cast<int32_t>(static_cast<uint32_t>(source.value)));
  } else if (operand(state, rd, address).kind == regvalue::constant && source.kind == regvalue::stackrelative) {
    result = plus(source, static_cast<int32_t>(static_cast<uint32_t>(operand(state, rd, address).value)));
  }
  if (rd == pc) {
    e.kind = result.kind == regvalue::constant ? flow::branch : flow::jumpindirect;
    e.target = static_cast<uint32_t>(result.value & ~int64_t{1});
    return;
  }
  setregister(state, e, rd, result);
}

}  // namespace

effect stepthumb(const elfprogram &program, uint32_t address, pathstate &state) {
  effect e;
  e.length = 2;
  uint32_t h = 0;
  if (!readhalf(program, address, h)) {
    e.kind = flow::stop;
    return e;
  }
  const bool linkset = state.linkset;
  state.linkset = false;
  const int low = static_cast<int>(h & 7), high = static_cast<int>((h >> 8) & 7);

  if ((h & 0xF800) == 0xF000) {  // bl, first half
    uint32_t second = 0;
    e.length = 4;
    if (!readhalf(program, address + 2, second) || (second & 0xF800) != 0xF800) {
      e.kind = flow::stop;
      return e;
    }
    const int32_t upper = static_cast<int32_t>((h & 0x7FF) << 21) >> 9;
    e.target = address + 4 + static_cast<uint32_t>(upper) + ((second & 0x7FF) << 1);
    e.kind = flow::call;
    aftercall(state);
    return e;
  }
  if ((h & 0xF800) == 0xE000) {  // b
    const int32_t offset = static_cast<int32_t>((h & 0x7FF) << 21) >> 20;
    e.kind = flow::branch;
    e.target = address + 4 + static_cast<uint32_t>(offset);
    return e;
  }
  if ((h & 0xF000) == 0xD000) {  // conditional branch, swi
    const unsigned condition = (h >> 8) & 0xF;
    if (condition == 0xF) {
      for (int r = 0; r < 4; ++r) state.regs[r] = unknownvalue();
      return e;
    }
    if (condition == 0xE) {
      e.kind = flow::stop;
      return e;
    }
    const int32_t offset = static_cast<int32_t>((h & 0xFF) << 24) >> 23;
    e.kind = flow::branch;
    e.conditional = true;
    e.target = address + 4 + static_cast<uint32_t>(offset);
    return e;
  }
  if ((h & 0xF600) == 0xB400) {  // push, pop
    const int64_t count = bitcount(h & 0xFF) + static_cast<int>((h >> 8) & 1);
    if (h & 0x0800) {
      state.sp += 4 * count;
      for (int r = 0; r < 8; ++r)
        if (h & (1u << r)) setregister(state, e, r, regvalue{regvalue::popped, 0});
      if (h & 0x100) e.kind = flow::ret;
    } else {
      state.sp -= 4 * count;
      e.pushed = 4 * count;
    }
    return e;
  }
  if ((h & 0xFF00) == 0xB000) {  // add, sub sp, #imm
    const int64_t amount = int64_t{4} * (h & 0x7F);
    state.sp += (h & 0x80) ? -amount : amount;
    return e;
  }
  if ((h & 0xF000) == 0xA000) {  // add rd, pc or sp, #imm
    const int64_t amount = int64_t{4} * (h & 0xFF);
    setregister(state, e, high,
                (h & 0x0800) ? regvalue{regvalue::stackrelative, state.sp + amount}
                             : constantvalue(((address + 4) & ~3u) + amount));
    return e;
  }
  if ((h & 0xF800) == 0x4800) {  // ldr rd, [pc, #imm]
    uint32_t word = 0;
    const uint32_t at = ((address + 4) & ~3u) + 4 * (h & 0xFF);
    setregister(state, e, high, readword(program, at, word) ? constantvalue(word) : unknownvalue());
    return e;
  }
  if ((h & 0xFC00) == 0x4400) {
    hiregister(h, address, state, e, linkset);
    return e;
  }
  if ((h & 0xE000) == 0x2000) {  // mov, cmp, add, sub rd, #imm
    const unsigned op = (h >> 11) & 3;
    const int64_t immediate = h & 0xFF;
    if (op == 0) setregister(state, e, high, constantvalue(immediate));
    if (op == 1) {
      state.lastcompare = high;
      state.lastbound = immediate;
    }
    if (op == 2) setregister(state, e, high, plus(state.regs[high], immediate));
    if (op == 3) setregister(state, e, high, plus(state.regs[high], -immediate));
    return e;
  }
  if ((h & 0xFFC0) == 0x4240) {  // neg
    const regvalue source = state.regs[(h >> 3) & 7];
    setregister(state, e, low, source.kind == regvalue::constant ? constantvalue(-source.value) : unknownvalue());
    return e;
  }
  if ((h & 0xF000) == 0xC000) {  // ldmia, stmia rb!
    setregister(state, e, high, unknownvalue());
    if (h & 0x0800)
      for (int r = 0; r < 8; ++r)
        if (h & (1u << r)) setregister(state, e, r, unknownvalue());
    return e;
  }
  if ((h & 0xF000) == 0x9000) {  // ldr, str rd, [sp, #imm]
    if (h & 0x0800) setregister(state, e, high, unknownvalue());
    return e;
  }
  if ((h & 0xE000) == 0x6000 || (h & 0xF000) == 0x8000) {  // ldr, str, ldrb, strb, ldrh, strh with an immediate
    if (h & 0x0800) setregister(state, e, low, unknownvalue());
    return e;
  }
  if ((h & 0xF000) == 0x5000) {  // register offset
    const bool store = (h & 0x0E00) == 0x0000 || (h & 0x0E00) == 0x0400 || (h & 0x0E00) == 0x0200;
    if (!store) setregister(state, e, low, unknownvalue());
    return e;
  }
  if ((h & 0xF800) == 0xE800 || (h & 0xFF00) == 0xDE00) {
    e.kind = flow::stop;
    return e;
  }
  // Shifts, add and sub with registers or small immediates, the ALU
  // operations: their destination is the low three bits.
  if ((h & 0xFC00) == 0x4000) {
    const unsigned op = (h >> 6) & 0xF;
    if (op == 8 || op == 10 || op == 11) return e;  // tst, cmp, cmn
  }
  setregister(state, e, low, unknownvalue());
  return e;
}
