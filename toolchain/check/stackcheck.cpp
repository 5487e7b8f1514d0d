// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The stack check of large frames. A function whose frame is larger than
// the kit's threshold compares, before its prologue makes the frame, the
// stack pointer less the frame with the stack's limit, the word
// __gba_stack_limit the start-up code sets (the lowest address the stack
// may reach), and calls __gba_stack_frame_overflow when the frame would
// reach below it: the frame is never used. Frames up to the threshold are
// the stack guard's, which is at least twice as large (the link sizes it).
// The check runs where the prologue does (after shrink-wrapping, that may be
// past the function's first block), uses ip, which no argument is passed
// in, and the condition flags; where either holds a value there, or the
// function is Thumb code, it is left out and the link counts the frame as
// unchecked: the link knows a checked function by the check itself.
#include "check.h"

#include "context.h"
#include "tm.h"
#include "function.h"
#include "rtl.h"
#include "memmodel.h"
#include "emit-rtl.h"
#include "insn-config.h"
#include "recog.h"
#include "df.h"
#include "tree-pass.h"
#include "stringpool.h"

namespace {

// How large a frame may be without a check of its own, in bytes. The
// guard the link puts below the stack is at least twice this, and the
// linker's analysis (toolchain/stack) knows the same number.
const HOST_WIDE_INT threshold = 64;

// The frame's size split into at most two ARM immediates that add up to
// it: its part above the lowest eight significant bits, then the rest.
void splitimmediate(HOST_WIDE_INT size, HOST_WIDE_INT &high, HOST_WIDE_INT &low) {
  int shift = 0;
  while ((size >> shift) > 0xFF) shift += 2;
  low = size & ((HOST_WIDE_INT{1} << shift) - 1);
  high = size - low;
}

// The first instruction of the prologue, or null when the function has
// none (naked, or no frame at all).
rtx_insn *firstprologueinsn() {
  for (rtx_insn *insn = get_insns(); insn; insn = NEXT_INSN(insn))
    if (INSN_P(insn) && prologue_contains(insn)) return insn;
  return nullptr;
}

// Emits the check of a frame of size bytes before insn; false when an
// instruction of it is not one the ARM back end knows (nothing is left).
bool emitcheck(rtx_insn *insn, HOST_WIDE_INT size) {
  HOST_WIDE_INT high = 0, low = 0;
  splitimmediate(size, high, low);
  start_sequence();
  rtx ip = gen_rtx_REG(SImode, IP_REGNUM);
  rtx limit = gen_rtx_SYMBOL_REF(Pmode, ggc_strdup("__gba_stack_limit"));
  emit_insn(gen_rtx_SET(ip, limit));
  emit_insn(gen_rtx_SET(ip, gen_rtx_MEM(SImode, ip)));
  if (high) emit_insn(gen_rtx_SET(ip, gen_rtx_PLUS(SImode, ip, GEN_INT(high))));
  if (low) emit_insn(gen_rtx_SET(ip, gen_rtx_PLUS(SImode, ip, GEN_INT(low))));
  // cmp and blcc, as a volatile asm that reads ip and changes the flags;
  // the call never returns, so lr keeps the return address.
  const location_t where = INSN_LOCATION(insn);
  rtx compare = gen_rtx_ASM_OPERANDS(VOIDmode, ggc_strdup("cmp\tsp, %0\n\tblcc\t__gba_stack_frame_overflow"), "", 0,
                                     gen_rtvec(1, ip), gen_rtvec(1, gen_rtx_ASM_INPUT_loc(SImode, "r", where)),
                                     rtvec_alloc(0), where);
  MEM_VOLATILE_P(compare) = 1;
  emit_insn(gen_rtx_PARALLEL(VOIDmode, gen_rtvec(2, compare, gen_rtx_CLOBBER(VOIDmode, gen_rtx_REG(CCmode, CC_REGNUM)))));
  rtx_insn *check = get_insns();
  end_sequence();
  for (rtx_insn *part = check; part; part = NEXT_INSN(part))
    if (asm_noperands(PATTERN(part)) < 0 && recog_memoized(part) < 0) return false;
  emit_insn_before(check, insn);
  return true;
}

// After the prologue is made, when the frame's size is known.
const pass_data stackcheckdata = {RTL_PASS, "gbacheck-stack", OPTGROUP_NONE, TV_NONE, 0, 0, 0, 0, 0};
class stackcheck : public rtl_opt_pass {
 public:
  explicit stackcheck(gcc::context *context) : rtl_opt_pass(stackcheckdata, context) {}
  unsigned int execute(function *fun) override {
    if (!fun->su || TARGET_THUMB) return 0;
    HOST_WIDE_INT size = fun->su->static_stack_size;
    HOST_WIDE_INT pushed = 0;
    if (size < 0 || !fun->su->pushed_stack_size.is_constant(&pushed)) return 0;
    size += pushed;
    if (size <= threshold) return 0;
    rtx_insn *prologue = firstprologueinsn();
    if (!prologue) return 0;
    basic_block block = BLOCK_FOR_INSN(prologue);
    if (!block) return 0;
    df_analyze();
    const bitmap live = df_get_live_in(block);
    if (bitmap_bit_p(live, IP_REGNUM) || bitmap_bit_p(live, CC_REGNUM)) return 0;
    for (rtx_insn *before = BB_HEAD(block); before && before != prologue; before = NEXT_INSN(before))
      if (INSN_P(before)) return 0;
    emitcheck(prologue, size);
    return 0;
  }
};

}  // namespace

opt_pass *makestackcheckpass() { return new stackcheck(g); }

void keepstackusage() { flag_stack_usage_info = true; }
