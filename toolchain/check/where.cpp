// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Locations for the checks' warnings: the line of the program where the
// thing happens, the macro it came from, and one warning a line.
#include "check.h"

#include <set>
#include <string>
#include <tuple>

// Warnings are placed and deduplicated by the line where the outermost macro is used, so an access
// inside nested macros counts at the program's own line.
location_t placeofuse(location_t where) {
  return linemap_resolve_location(line_table, where, LRK_MACRO_EXPANSION_POINT, nullptr);
}

bool alreadywarned(const char *kind, location_t where) {
  static std::set<std::tuple<std::string, std::string, int>> warned;
  expanded_location at = expand_location(placeofuse(where));
  // Asking also records the line, so callers ask last, once sure to warn; a second "packed" query
  // on one line gets true, a "register" one there still false.
  return !warned.insert({kind, at.file ? at.file : "", at.line}).second;
}

std::string macroorigin(location_t where) {
  // The expression's own location may lie outside a macro that its first token came from, so the
  // start of its range is tried second.
  for (location_t candidate : {where, get_start(where)}) {
    if (!linemap_location_from_macro_expansion_p(line_table, candidate)) continue;
    const line_map *map = linemap_lookup(line_table, candidate);
    if (!map || !linemap_macro_expansion_map_p(map)) continue;
    const char *name = linemap_map_get_macro_name(linemap_check_macro(map));
    expanded_location definition =
        expand_location(linemap_resolve_location(line_table, candidate, LRK_MACRO_DEFINITION_LOCATION, nullptr));
    return std::string(" (macro '") + name + "', defined at " + (definition.file ? definition.file : "?") + ":" +
           std::to_string(definition.line) + ")";
  }
  return "";
}

// Peels nested conversions down to the node beneath, so a variable behind two casts is the same
// map key as the bare variable; null stays null.
tree stripped(tree expression) {
  while (expression) {
    switch (TREE_CODE(expression)) {
      case NOP_EXPR:
      case CONVERT_EXPR:
      case NON_LVALUE_EXPR:
      case VIEW_CONVERT_EXPR:
      case SAVE_EXPR:
      case CLEANUP_POINT_EXPR:
        expression = TREE_OPERAND(expression, 0);
        break;
      default:
        return expression;
    }
  }
  return expression;
}
