// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
#include "xscripts.h"

namespace {

// One script, named by its test's source without the extension.
struct entry {
  const char *test;
  std::vector<std::string> flags;
  bool replaceflags;
  const char *needs;
};

// Every .x script of GCC 12.2's execute/ieee and execute/builtins is in one
// of the two lists below. Most act only on other targets (AVR, VxWorks,
// HP-UX, C6X, m68k, ...) or on -flto and -Og, which the runner never uses.

// The scripts that do something on arm-none-eabi.
const entry entries[] = {
    {"gcc.c-torture/execute/ieee/cdivchkld", {}, false, "c99_runtime"},
    {"gcc.c-torture/execute/ieee/compare-fp-3", {"-fno-trapping-math"}, false, ""},
    {"gcc.c-torture/execute/ieee/compare-fp-4", {"-fno-trapping-math"}, false, ""},
    {"gcc.c-torture/execute/ieee/fp-cmp-7", {"-fno-trapping-math"}, false, ""},
    {"gcc.c-torture/execute/ieee/pr38016", {"-fno-ivopts", "-fno-gcse"}, false, ""},
    // set additional_flags: builtins.exp's own flags are dropped.
    {"gcc.c-torture/execute/builtins/abs-1", {"-fno-builtin-abs"}, true, ""},
    // Skipped without non-local goto, which the kit's target has.
    {"gcc.c-torture/execute/builtins/memcpy-chk", {}, false, "nonlocal_goto"},
    {"gcc.c-torture/execute/builtins/memmove-chk", {}, false, "nonlocal_goto"},
    {"gcc.c-torture/execute/builtins/mempcpy-chk", {}, false, "nonlocal_goto"},
    {"gcc.c-torture/execute/builtins/memset-chk", {}, false, "nonlocal_goto"},
    {"gcc.c-torture/execute/builtins/pr23484-chk", {}, false, "nonlocal_goto"},
    {"gcc.c-torture/execute/builtins/pr93262-chk", {}, false, "nonlocal_goto"},
    {"gcc.c-torture/execute/builtins/snprintf-chk", {}, false, "nonlocal_goto"},
    {"gcc.c-torture/execute/builtins/sprintf-chk", {}, false, "nonlocal_goto"},
    {"gcc.c-torture/execute/builtins/stpcpy-chk", {}, false, "nonlocal_goto"},
    {"gcc.c-torture/execute/builtins/stpncpy-chk", {}, false, "nonlocal_goto"},
    {"gcc.c-torture/execute/builtins/strcat-chk", {}, false, "nonlocal_goto"},
    {"gcc.c-torture/execute/builtins/strcpy-chk", {}, false, "nonlocal_goto"},
    {"gcc.c-torture/execute/builtins/strncat-chk", {}, false, "nonlocal_goto"},
    {"gcc.c-torture/execute/builtins/strncpy-chk", {}, false, "nonlocal_goto"},
    {"gcc.c-torture/execute/builtins/vsnprintf-chk", {}, false, "nonlocal_goto"},
    {"gcc.c-torture/execute/builtins/vsprintf-chk", {}, false, "nonlocal_goto"},
    // Skipped on a freestanding target, which the kit's is not.
    {"gcc.c-torture/execute/builtins/fprintf", {}, false, "freestanding"},
    {"gcc.c-torture/execute/builtins/fputs", {}, false, "freestanding"},
};

// The scripts that do nothing on arm-none-eabi.
const char *const idle[] = {
    "gcc.c-torture/execute/ieee/20000320-1",  "gcc.c-torture/execute/ieee/920810-1",
    "gcc.c-torture/execute/ieee/980619-1",    "gcc.c-torture/execute/ieee/fp-cmp-1",
    "gcc.c-torture/execute/ieee/fp-cmp-2",    "gcc.c-torture/execute/ieee/fp-cmp-3",
    "gcc.c-torture/execute/ieee/fp-cmp-6",    "gcc.c-torture/execute/ieee/hugeval",
    "gcc.c-torture/execute/ieee/mul-subnormal-single-1", "gcc.c-torture/execute/ieee/mzero2",
    "gcc.c-torture/execute/ieee/pr29302-1",   "gcc.c-torture/execute/ieee/pr30704",
    "gcc.c-torture/execute/ieee/rbug",        "gcc.c-torture/execute/ieee/unsafe-fp-assoc-1",
    "gcc.c-torture/execute/builtins/20010124-1", "gcc.c-torture/execute/builtins/memops-asm",
    "gcc.c-torture/execute/builtins/strnlen",  "gcc.c-torture/execute/builtins/strstr-asm",
};

}  // namespace

xscript readxscript(const std::string &test) {
  xscript script;
  const std::string name = test.substr(0, test.rfind('.'));
  for (const entry &e : entries) {
    if (name != e.test) continue;
    script.known = true;
    script.flags = e.flags;
    script.replaceflags = e.replaceflags;
    script.needs = e.needs;
    return script;
  }
  for (const char *i : idle)
    if (name == i) script.known = true;
  return script;
}
