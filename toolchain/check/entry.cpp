// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the program's entry can return. When AgbMain or main returns, the
// kit's start-up code calls __gba_after_entry(status), which the kit's
// library (lib/libkit.a) defines as exit(status): that brings exit, its
// atexit machinery and the stack check at the program's end (with the stop
// screen) into the link. A game's entry usually never returns: its main
// loop runs until the power goes. When the entry defined in this file is
// such a one (no path through it reaches its end), the file defines
// __gba_after_entry itself, weak, as a loop that is never reached, so that
// the library's, and all that only it needs, stays out of the program. A
// file compiled without this leaves the library's in, which is always
// right. The entry is AgbMain when the file has it (the start-up code calls
// it first), else main; a file whose main was judged so says that too
// (__gba_entry_judged_main), so that the linker script can refuse a program
// whose AgbMain, in another file, is the entry after all.
#include "check.h"

#include "context.h"
#include "function.h"
#include "basic-block.h"
#include "output.h"
#include "tree-pass.h"

#include <cstdio>
#include <cstring>

namespace {

// What this file holds of each entry: whether it defines it and whether
// any path through it reaches its end.
struct entry {
  bool defined = false;
  bool returns = false;
};

entry &agbmain() {
  static entry e;
  return e;
}

entry &mainentry() {
  static entry e;
  return e;
}

// After the optimisers, when the function's paths are final: notes an
// entry and whether it can return.
const pass_data afterentrydata = {GIMPLE_PASS, "gbacheck-entry", OPTGROUP_NONE, TV_NONE, PROP_cfg, 0, 0, 0, 0};
class afterentry : public gimple_opt_pass {
 public:
  explicit afterentry(gcc::context *context) : gimple_opt_pass(afterentrydata, context) {}
  unsigned int execute(function *fun) override {
    const char *symbol = IDENTIFIER_POINTER(DECL_ASSEMBLER_NAME(fun->decl));
    entry *found = nullptr;
    if (std::strcmp(symbol, "AgbMain") == 0 || std::strcmp(symbol, "_Z7AgbMainv") == 0)
      found = &agbmain();
    else if (std::strcmp(symbol, "main") == 0)
      found = &mainentry();
    if (!found) return 0;
    found->defined = true;
    found->returns = found->returns || EDGE_COUNT(EXIT_BLOCK_PTR_FOR_FN(fun)->preds) > 0;
    return 0;
  }
};

}  // namespace

opt_pass *makeentrypass() { return new afterentry(g); }

void defineafterentry() {
  if (seen_error() || !asm_out_file) return;
  const entry &judged = agbmain().defined ? agbmain() : mainentry();
  if (!judged.defined || judged.returns) return;
  std::fputs("\t.section\t.text.__gba_after_entry,\"ax\",%progbits\n"
             "\t.weak\t__gba_after_entry\n"
             "\t.type\t__gba_after_entry, %function\n"
             "\t.arm\n"
             "\t.align\t2\n"
             "__gba_after_entry:\n"
             "\tb\t__gba_after_entry\n"
             "\t.size\t__gba_after_entry, .-__gba_after_entry\n",
             asm_out_file);
  if (!agbmain().defined) std::fputs("\t.weak\t__gba_entry_judged_main\n\t.set\t__gba_entry_judged_main, 1\n", asm_out_file);
}
