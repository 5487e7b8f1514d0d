// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// gbacheck, the kit's compile-time checks, loaded into the ARM compiler by
// the kit's gcc (-fplugin). It looks at each function as the compiler has
// parsed it, and at each declaration; its warnings change nothing else.
// One thing it adds to the code: when the program's entry never returns,
// the file says so to the link (entry.cpp).
#include "check.h"

#include "plugin-version.h"
#include "tree-pass.h"

#include <cstdio>

// GCC loads only plugins that say their licence is compatible with its own.
int plugin_is_GPL_compatible;

namespace {

// Each function body, before the compiler lowers it; none after an error,
// when the compile fails anyway and the body may be missing parts.
void onfunction(void *function, void *) {
  if (seen_error()) return;
  checkregisters(static_cast<tree>(function));
  checkloops(static_cast<tree>(function));
  checkformats(static_cast<tree>(function));
  checkpacked(static_cast<tree>(function));
}

// The end of the file, once every function is compiled.
void onfinish(void *, void *) {
  checkunusedloops();
  defineafterentry();
}

// Each declaration, once parsed.
void ondeclaration(void *declaration, void *) { checkswitch(static_cast<tree>(declaration)); }

plugin_info about = {"1", "the kit's checks: I/O registers, empty loops, link switches, formats, packed members"};

}  // namespace

int plugin_init(plugin_name_args *plugin, plugin_gcc_version *version) {
  if (!plugin_default_version_check(version, &gcc_version)) {
    // Built against another GCC: its structures may differ, so touch nothing.
    std::fprintf(stderr,
                 "gcc: warning: the kit's checks were built for arm-none-eabi-gcc %s and this is %s: they are off "
                 "until the kit is built again\n",
                 gcc_version.basever, version->basever);
    return 0;
  }
  register_callback(plugin->base_name, PLUGIN_INFO, nullptr, &about);
  register_callback(plugin->base_name, PLUGIN_PRE_GENERICIZE, onfunction, nullptr);
  register_callback(plugin->base_name, PLUGIN_FINISH_DECL, ondeclaration, nullptr);
  // The empty-loop check's second half, once the optimisers are through.
  register_pass_info afteroptimisers = {makeloopspass(), "optimized", 1, PASS_POS_INSERT_AFTER};
  register_callback(plugin->base_name, PLUGIN_PASS_MANAGER_SETUP, nullptr, &afteroptimisers);
  // Whether the entry returns, also once the optimisers are through.
  register_pass_info entrypass = {makeentrypass(), "optimized", 1, PASS_POS_INSERT_AFTER};
  register_callback(plugin->base_name, PLUGIN_PASS_MANAGER_SETUP, nullptr, &entrypass);
  // The stack check of large frames, once the prologue is made.
  keepstackusage();
  register_pass_info stackpass = {makestackcheckpass(), "pro_and_epilogue", 1, PASS_POS_INSERT_AFTER};
  register_callback(plugin->base_name, PLUGIN_PASS_MANAGER_SETUP, nullptr, &stackpass);
  register_callback(plugin->base_name, PLUGIN_FINISH_UNIT, onfinish, nullptr);
  return 0;
}
