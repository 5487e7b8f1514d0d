// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Link switches the linker cannot see: a program turns __gba_multiboot,
// __gba_ewram_data, __gba_iwram_heap or __gba_rom_routines on by defining
// a variable of that name, which the linker script tests. Defined `const` at namespace scope in
// C++ (or `static`, or in an unnamed namespace) it has internal linkage,
// and in a named namespace its name for the linker is another: either way
// the switch is silently off.
#include "check.h"

#include <cstring>

namespace {

// Whether a declaration is a variable named as a link switch.
bool isswitch(tree declaration) {
  if (TREE_CODE(declaration) != VAR_DECL || !DECL_NAME(declaration)) return false;
  const char *name = IDENTIFIER_POINTER(DECL_NAME(declaration));
  for (const char *known : {"__gba_multiboot", "__gba_ewram_data", "__gba_iwram_heap", "__gba_rom_routines"})
    if (std::strcmp(name, known) == 0) return true;
  return false;
}

// Whether a declaration lies at namespace or file scope, not in a function or class.
bool atnamespacescope(tree declaration) {
  tree context = DECL_CONTEXT(declaration);
  return !context || TREE_CODE(context) == TRANSLATION_UNIT_DECL || TREE_CODE(context) == NAMESPACE_DECL;
}

}  // namespace

void checkswitch(tree declaration) {
  if (!declaration || !isswitch(declaration) || !atnamespacescope(declaration) || DECL_EXTERNAL(declaration))
    return;
  const char *name = IDENTIFIER_POINTER(DECL_NAME(declaration));
  location_t where = DECL_SOURCE_LOCATION(declaration);
  if (!TREE_PUBLIC(declaration)) {
    warning_at(where, 0,
               "link switch %qs has internal linkage here (%<const%> at namespace scope in C++, %<static%>, or an "
               "unnamed namespace), so the linker never sees it and the switch is off; define it as %<int %s;%>",
               name, name);
    return;
  }
  const char *linkname = IDENTIFIER_POINTER(DECL_ASSEMBLER_NAME(declaration));
  if (std::strcmp(linkname, name) != 0)
    warning_at(where, 0,
               "link switch %qs is %qs to the linker (inside a namespace), so the switch is off; define it as "
               "%<int %s;%> outside any namespace",
               name, linkname, name);
}
