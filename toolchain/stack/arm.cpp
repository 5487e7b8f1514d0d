// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// ARM instructions (ARMv4T, the ARM7TDMI's), by the encodings of the ARM
// Architecture Reference Manual: what each does to the stack pointer, the
// registers the analysis follows and the flow of the program.
#include "registers.h"

namespace {

uint32_t rotateright(uint32_t value, unsigned amount) {
  // The mask folds a rotation by 32 into one by 0, and 0 returns early because shifting a 32-bit
  // value left by 32 is undefined in C++.
  amount &= 31;
  return amount == 0 ? value : (value >> amount) | (value << (32 - amount));
}

// The value of register r as an operand, read at address (pc reads 8 ahead).
regvalue operand(const pathstate &state, int r, uint32_t address) {
  if (r == pc) return constantvalue(address + 8);
  // The stack pointer's offset is kept in state.sp, apart from regs, so copying sp to another
  // register gives that register a stack-relative value that can be followed further.
  if (r == sp) return {regvalue::stackrelative, state.sp};
  return state.regs[r];
}

// The second operand of a data-processing instruction.
regvalue shifteroperand(const pathstate &state, uint32_t w, uint32_t address) {
  // An immediate is 8 bits rotated right by twice the 4-bit field above them: 1 with field 12 is
  // rotated by 24 and gives 0x100.
  if (w & (1u << 25)) return constantvalue(rotateright(w & 0xFF, 2 * ((w >> 8) & 0xF)));
  const int rm = static_cast<int>(w & 0xF);
  if (w & (1u << 4)) return unknownvalue();  // shifted by a register
  const regvalue value = operand(state, rm, address);
  const unsigned type = (w >> 5) & 3, amount = (w >> 7) & 0x1F;
  // Tested before the constant check, so that a plain register operand keeps its kind: mov r7, sp
  // stays stack-relative, while a real shift of such a value is unknown.
  if (type == 0 && amount == 0) return value;
  if (value.kind != regvalue::constant) return unknownvalue();
  const uint32_t v = static_cast<uint32_t>(value.value);
  switch (type) {
  case 0: return constantvalue(v << amount);
  // A right shift encoded with amount 0 means 32, which leaves nothing of the value.
  case 1: return constantvalue(amount == 0 ? 0 : v >> amount);
  case 2: {  // an arithmetic shift: the sign fills the top
    // Amount 0 means 32 here too; shifting by 31 gives the same result, every bit a copy of the
    // sign, without an undefined C++ shift.
    const unsigned by = amount == 0 ? 31 : amount;
    // Inverting before and after shifts ones in at the top: 0x80000000 by 4 becomes 0x7FFFFFFF,
    // then 0x07FFFFFF, then 0xF8000000.
    return constantvalue((v & 0x80000000u) ? ~(~v >> by) : v >> by);
  }
  // A rotation with amount 0 encodes rrx, which brings in the carry flag; the carry is not
  // followed, so the result is unknown.
  default: return amount == 0 ? unknownvalue() : constantvalue(rotateright(v, amount));
  }
}

// Adds or subtracts known values; a stack-relative value stays so when the
// other is a constant.
regvalue combine(const regvalue &a, const regvalue &b, bool subtract) {
  if (b.kind != regvalue::constant) return unknownvalue();
  // The constant is read as signed 32 bits, so adding 0xFFFFFFF0 to a stack-relative value moves
  // it down by 16 instead of up by nearly 4 GiB.
  const int64_t signedb = static_cast<int32_t>(static_cast<uint32_t>(b.value));
  if (a.kind == regvalue::stackrelative) return {regvalue::stackrelative, subtract ? a.value - signedb : a.value + signedb};
  if (a.kind == regvalue::constant) return constantvalue(subtract ? a.value - b.value : a.value + b.value);
  return unknownvalue();
}

// The targets of a switch's table of count entries at table: words
// (addresses) or, for add pc, one branch instruction each.
void switchtable(const elfprogram &program, effect &e, uint32_t table, int64_t count, bool words) {
  e.kind = flow::table;
  for (int64_t i = 0; i < count; ++i) {
    uint32_t word = 0;
    if (!words) {
      // Each entry is an instruction in its own right, so its address is the target and nothing is
      // read from the table.
      e.targets.push_back(table + static_cast<uint32_t>(4 * i));
      continue;
    }
    // An unreadable word ends the table; the targets gathered before it are kept.
    if (!readword(program, table + static_cast<uint32_t>(4 * i), word)) break;
    e.targets.push_back(word);
  }
}

// The entries of the switch whose index is in register rm: one more than
// the bound the last compare of rm tested, when it is known.
int64_t switchentries(const pathstate &state, int rm) {
  // After cmp r3, #5 a switch on r3 has the indexes 0 to 5, so 6 entries. The -1 for another
  // register makes the callers, which test for count > 0, treat the jump as no known table.
  return state.lastcompare == rm ? state.lastbound + 1 : -1;
}

// Works out the result from the operands as they were before the instruction, then decides by the
// destination: a write to pc becomes control flow in e, another register takes the result through
// setregister. Operations without a case of their own (and, eor, adc, sbc, rsc, bic) give an
// unknown value.
void dataprocessing(const elfprogram &program, uint32_t w, uint32_t address, pathstate &state, effect &e,
                    bool linkset) {
  const unsigned opcode = (w >> 21) & 0xF;
  const int rn = static_cast<int>((w >> 16) & 0xF), rd = static_cast<int>((w >> 12) & 0xF);
  const regvalue op2 = shifteroperand(state, w, address);
  const regvalue first = operand(state, rn, address);
  if (opcode >= 8 && opcode <= 11) {  // tst, teq, cmp, cmn: no result
    // A compare with a known value is remembered as the possible bound of a switch, for
    // switchentries to use when a table jump comes.
    if (opcode == 10 && op2.kind == regvalue::constant) {
      state.lastcompare = rn;
      state.lastbound = op2.value;
    }
    return;
  }
  regvalue result;
  switch (opcode) {
  case 2: result = combine(first, op2, true); break;                                        // sub
  case 3: result = first.kind == regvalue::constant ? combine(op2, first, true) : unknownvalue();
    if (result.kind == regvalue::constant) result = constantvalue(-result.value);
    break;                                                                                   // rsb
  case 4: result = combine(first, op2, false); break;                                       // add
  case 13: result = op2; break;                                                             // mov
  case 15:                                                                                  // mvn
    result = op2.kind == regvalue::constant ? constantvalue(~op2.value) : unknownvalue();
    break;
  case 12:                                                                                  // orr
    result = first.kind == regvalue::constant && op2.kind == regvalue::constant ? constantvalue(first.value | op2.value)
                                                                                  : unknownvalue();
    break;
  default: result = unknownvalue(); break;
  }
  if (rd == pc) {
    const int rm = static_cast<int>(w & 0xF);
    // The zero in bits 4 to 11 means lr is taken unshifted: this is mov pc, lr, a return.
    if (opcode == 13 && !(w & (1u << 25)) && rm == lr && ((w >> 4) & 0xFF) == 0) {
      e.kind = flow::ret;
      return;
    }
    // In bits 4 to 11, 0x10 is a left shift by 2. As pc reads 8 ahead, index 0 lands at address +
    // 8, where the table starts; the instruction at address + 4 is the one reached when a
    // conditional jump is not taken.
    if (opcode == 4 && rn == pc && !(w & (1u << 25)) && ((w >> 4) & 0xFF) == 0x10) {  // add pc, pc, rm, lsl #2
      const int64_t count = switchentries(state, rm);
      if (count > 0) {
        switchtable(program, e, address + 8, count, false);
        return;
      }
    }
    if (rn == pc && result.kind != regvalue::constant) {
      e.kind = flow::computed;
      return;
    }
    // The caller's linkset goes along because mov lr, pc just before makes this jump a call.
    toaddress(e, result, linkset);
    return;
  }
  // At 0x100 this puts 0x108 in lr: the jump at 0x104 is then a call that returns just after
  // itself. The mark holds for one instruction, as steparm clears it at each step.
  if (rd == lr && opcode == 13 && !(w & (1u << 25)) && (w & 0xF) == pc && ((w >> 4) & 0xFF) == 0) {
    state.linkset = true;  // mov lr, pc: a call through a register follows
    state.regs[lr] = unknownvalue();
    return;
  }
  setregister(state, e, rd, result);
}

// Follows the base register's movement first and the loaded value second. Stored values are not
// followed, so a store matters here just for its writeback and what it pushes.
void singletransfer(const elfprogram &program, uint32_t w, uint32_t address, pathstate &state, effect &e, bool linkset) {
  const bool registeroffset = w & (1u << 25), pre = w & (1u << 24), up = w & (1u << 23), writeback = w & (1u << 21),
             load = w & (1u << 20);
  const int rn = static_cast<int>((w >> 16) & 0xF), rd = static_cast<int>((w >> 12) & 0xF);
  // Bit 25 set means a register offset here but an immediate in data processing, so it is cleared
  // before shifteroperand decodes the register and its shift.
  regvalue offset = registeroffset ? shifteroperand(state, w & ~(1u << 25), address) : constantvalue(w & 0xFFF);
  if (registeroffset && (w & (1u << 4))) offset = unknownvalue();
  const regvalue base = operand(state, rn, address);
  const regvalue moved = combine(base, offset, !up);
  // A pre-indexed transfer uses the moved address; a post-indexed one uses the old base and then
  // moves it, which is why it writes back even without the writeback bit.
  const regvalue at = pre ? moved : base;
  if ((writeback || !pre) && rn != pc) setregister(state, e, rn, moved);
  // A store such as str lr, [sp, #-4]! is a push; here it records 4 bytes.
  if (!load && rn == sp && pre && writeback && !up && offset.kind == regvalue::constant) e.pushed = offset.value;
  if (!load) return;
  if (rd == pc) {
    // Popping straight into pc, as in ldr pc, [sp], #4, is taken as a return.
    if (rn == sp && !pre) {
      e.kind = flow::ret;
      return;
    }
    if (rn == pc && registeroffset && ((w >> 4) & 0xFF) == 0x10) {  // ldr pc, [pc, rm, lsl #2]
      const int64_t count = switchentries(state, static_cast<int>(w & 0xF));
      if (count > 0) {
        switchtable(program, e, address + 8, count, true);
        return;
      }
    }
    uint32_t word = 0;
    regvalue target = unknownvalue();
    // With a known address, such as a literal next to the code, the word there is the jump's
    // target; otherwise the target stays unknown.
    if (at.kind == regvalue::constant && readword(program, static_cast<uint32_t>(at.value), word))
      target = constantvalue(word);
    toaddress(e, target, linkset);
    return;
  }
  uint32_t word = 0;
  // Just whole words loaded relative to pc, the literals placed beside the code, are taken as
  // constants. Memory reached through other registers may change at run time, so what it gives is
  // unknown.
  if (rn == pc && at.kind == regvalue::constant && !(w & (1u << 22)) &&
      readword(program, static_cast<uint32_t>(at.value), word))
    setregister(state, e, rd, constantvalue(word));
  else
    setregister(state, e, rd, unknownvalue());
}

// Moves the base by 4 bytes a register in the list: stmdb sp!, {r4-r7, lr} lowers sp by 20 and
// records 20 bytes pushed. Registers loaded through sp are marked popped, and those loaded through
// another base are unknown.
void blocktransfer(uint32_t w, pathstate &state, effect &e) {
  const bool up = w & (1u << 23), writeback = w & (1u << 21), load = w & (1u << 20);
  const int rn = static_cast<int>((w >> 16) & 0xF);
  const uint32_t list = w & 0xFFFF;
  const int64_t bytes = int64_t{4} * bitcount(list);
  if (writeback) {
    if (rn == sp) {
      state.sp += up ? bytes : -bytes;
      if (!load && !up) e.pushed = bytes;
    } else {
      state.regs[rn] = unknownvalue();
    }
  }
  if (!load) return;
  // The loop stops short of pc, whose load is a jump and is handled below: a return when it comes
  // from the stack, an indirect jump otherwise.
  for (int r = 0; r < 15; ++r)
    if (list & (1u << r)) setregister(state, e, r, rn == sp ? regvalue{regvalue::popped, 0} : unknownvalue());
  if (list & (1u << pc)) e.kind = rn == sp ? flow::ret : flow::jumpindirect;
}

}  // namespace

// Decodes the instruction at address, changes state as if it ran and returns its effect on the
// flow. The encodings overlap, so the order of the tests is part of the decoding: narrower
// patterns come before the wider ones that would also match them, and data processing takes what
// is left.
effect steparm(const elfprogram &program, uint32_t address, pathstate &state) {
  effect e;
  e.length = 4;
  uint32_t w = 0;
  if (!readword(program, address, w)) {
    e.kind = flow::stop;
    return e;
  }
  // Taken and cleared at once, so that a mov lr, pc counts for the very next instruction and no
  // later one.
  const bool linkset = state.linkset;
  state.linkset = false;
  const uint32_t condition = w >> 28;
  if (condition == 0xF) return e;  // never executed on ARMv4T
  // The state changes even when the condition might fail; this flag tells the caller that the
  // instruction may be skipped.
  e.conditional = condition != 0xE;

  // Must come before the msr test, whose mask also matches bx.
  if ((w & 0x0FFFFFF0) == 0x012FFF10) {  // bx
    const int rm = static_cast<int>(w & 0xF);
    branchexchange(state, e, rm, operand(state, rm, address), linkset);
    return e;
  }
  if ((w & 0x0E000000) == 0x0A000000) {  // b, bl
    // Shifting left by 8 puts the 24-bit field's sign at the top, and shifting back by 6 leaves
    // the offset times 4. A field of 0xFFFFFE gives -8, which cancels the 8 that pc reads ahead: a
    // branch to itself.
    const int32_t offset = static_cast<int32_t>((w & 0xFFFFFF) << 8) >> 6;
    e.target = address + 8 + static_cast<uint32_t>(offset);
    e.kind = (w & (1u << 24)) ? flow::call : flow::branch;
    if (e.kind == flow::call) aftercall(state);
    return e;
  }
  if ((w & 0x0E000000) == 0x08000000) {  // ldm, stm
    blocktransfer(w, state, e);
    return e;
  }
  if ((w & 0x0C000000) == 0x04000000) {  // ldr, str
    if ((w & 0x02000010) == 0x02000010) {
      e.kind = flow::stop;  // undefined
      return e;
    }
    singletransfer(program, w, address, state, e, linkset);
    if (e.kind == flow::callindirect || e.kind == flow::call) aftercall(state);
    return e;
  }
  // Must come before the coprocessor test, which matches swi too.
  if ((w & 0x0F000000) == 0x0F000000) {  // swi: the BIOS answers in r0-r3
    for (int r = 0; r < 4; ++r) state.regs[r] = unknownvalue();
    return e;
  }
  if ((w & 0x0C000000) == 0x0C000000) return e;  // coprocessor
  // Bits 4 and 7 both set mark this group; a data-processing operand shifted by a register has bit
  // 7 clear.
  if ((w & 0x0E000090) == 0x00000090) {          // multiplies, swap, halfword and signed transfers
    if ((w & 0x0FC000F0) == 0x00000090) {
      // Multiplies keep their destination in bits 16 to 19, where other instructions have the
      // first operand.
      setregister(state, e, static_cast<int>((w >> 16) & 0xF), unknownvalue());
    } else if ((w & 0x0F8000F0) == 0x00800090) {
      setregister(state, e, static_cast<int>((w >> 16) & 0xF), unknownvalue());
      setregister(state, e, static_cast<int>((w >> 12) & 0xF), unknownvalue());
    } else if ((w & 0x0FB00FF0) == 0x01000090) {
      setregister(state, e, static_cast<int>((w >> 12) & 0xF), unknownvalue());
    } else {
      const bool pre = w & (1u << 24), up = w & (1u << 23), immediate = w & (1u << 22), writeback = w & (1u << 21),
                 load = w & (1u << 20);
      const int rn = static_cast<int>((w >> 16) & 0xF), rd = static_cast<int>((w >> 12) & 0xF);
      // The 8-bit immediate is split around bits 4 to 7: in 0xE1D101B2, ldrh r0, [r1, #0x12], the
      // 1 comes from bits 8 to 11 and the 2 from bits 0 to 3.
      const regvalue offset =
          immediate ? constantvalue(((w >> 4) & 0xF0) | (w & 0xF)) : operand(state, static_cast<int>(w & 0xF), address);
      if ((writeback || !pre) && rn != pc) setregister(state, e, rn, combine(operand(state, rn, address), offset, !up));
      if (load) {
        if (rd == pc) e.kind = flow::jumpindirect;
        setregister(state, e, rd, unknownvalue());
      }
    }
    return e;
  }
  if ((w & 0x0FBF0FFF) == 0x010F0000) {  // mrs
    setregister(state, e, static_cast<int>((w >> 12) & 0xF), unknownvalue());
    return e;
  }
  if ((w & 0x0DB0F000) == 0x0120F000) {  // msr
    // Bit 22 clear selects the CPSR and bit 16 its control byte, which holds the processor mode;
    // another mode may have its own sp. A write that changes just the interrupt masks in that byte
    // is flagged as well.
    if (!(w & (1u << 22)) && (w & (1u << 16))) e.modeswitch = true;
    return e;
  }
  dataprocessing(program, w, address, state, e, linkset);
  if (e.kind == flow::call || e.kind == flow::callindirect) aftercall(state);
  return e;
}
