// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// I/O registers used through pointers that are not volatile: the compiler
// may drop, merge or reorder such reads and writes (a DMA started before its
// addresses are set, a status bit read once). The I/O area is 0x04000000 to
// 0x04FFFFFF; everything else the GBA maps (VRAM, palette, OAM, EWRAM,
// IWRAM) is plain memory. An access counts when its address is a constant:
// a cast of a number (perhaps from a macro), plus an offset, or a pointer
// variable that holds such an address wherever the function sets it.
#include "check.h"

#include <map>
#include <set>
#include <string>

namespace {

const unsigned HOST_WIDE_INT iofirst = 0x04000000, ioend = 0x05000000;

// What the function's pointer variables hold: an I/O address, or (absent
// from the map, or marked unknown) anything.
struct pointers {
  std::map<tree, unsigned HOST_WIDE_INT> known;
  std::set<tree> unknown;
  std::set<tree> written;  // dereferences the function writes to
};

// The address expression yields, when it is a constant one.
bool constantaddress(tree expression, const pointers &held, unsigned HOST_WIDE_INT &address) {
  expression = stripped(expression);
  if (!expression) return false;
  switch (TREE_CODE(expression)) {
    case INTEGER_CST:
      if (!tree_fits_uhwi_p(expression)) return false;
      address = tree_to_uhwi(expression);
      return true;
    case POINTER_PLUS_EXPR:
    case PLUS_EXPR: {
      unsigned HOST_WIDE_INT base = 0, offset = 0;
      if (!constantaddress(TREE_OPERAND(expression, 0), held, base) ||
          !constantaddress(TREE_OPERAND(expression, 1), held, offset))
        return false;
      address = base + offset;
      return true;
    }
    case VAR_DECL:
    case PARM_DECL: {
      if (held.unknown.count(expression)) return false;
      auto found = held.known.find(expression);
      if (found != held.known.end()) {
        address = found->second;
        return true;
      }
      // A variable of the program's, outside the function, set where it is defined.
      tree initial = TREE_CODE(expression) == VAR_DECL && TREE_STATIC(expression) ? DECL_INITIAL(expression) : NULL_TREE;
      return initial && initial != error_mark_node && POINTER_TYPE_P(TREE_TYPE(expression)) &&
             constantaddress(initial, pointers(), address);
    }
    default:
      return false;
  }
}

bool inio(unsigned HOST_WIDE_INT address) { return address >= iofirst && address < ioend; }

// Records what variable is set to: an I/O address, or anything else.
void setpointer(pointers &held, tree variable, tree value) {
  variable = stripped(variable);
  if (!variable || (TREE_CODE(variable) != VAR_DECL && TREE_CODE(variable) != PARM_DECL)) return;
  unsigned HOST_WIDE_INT address = 0;
  auto found = held.known.find(variable);
  if (value && constantaddress(value, held, address) && inio(address) &&
      (found == held.known.end() || found->second == address) && !held.unknown.count(variable))
    held.known[variable] = address;
  else
    held.unknown.insert(variable);
}

// The dereference an assignment's target writes through: the target
// itself, or the object a member or element of it belongs to.
tree writtenthrough(tree target) {
  target = stripped(target);
  while (target && (TREE_CODE(target) == COMPONENT_REF || TREE_CODE(target) == ARRAY_REF ||
                    TREE_CODE(target) == BIT_FIELD_REF))
    target = stripped(TREE_OPERAND(target, 0));
  return target && (TREE_CODE(target) == INDIRECT_REF || TREE_CODE(target) == MEM_REF) ? target : NULL_TREE;
}

// First walk: what each pointer variable is set to, and which dereferences are written.
// cppcheck-suppress constParameter ; walk_tree hands its callbacks a tree *
tree collect(tree *node, int *subtrees, void *data) {
  pointers &held = *static_cast<pointers *>(data);
  tree t = *node;
  if (TYPE_P(t)) {
    *subtrees = 0;
    return NULL_TREE;
  }
  switch (TREE_CODE(t)) {
    case MODIFY_EXPR:
    case INIT_EXPR: {
      if (tree through = writtenthrough(TREE_OPERAND(t, 0))) held.written.insert(through);
      tree target = stripped(TREE_OPERAND(t, 0));
      if (target && TREE_TYPE(target) && POINTER_TYPE_P(TREE_TYPE(target)))
        setpointer(held, target, TREE_OPERAND(t, 1));
      break;
    }
    case DECL_EXPR: {
      tree variable = DECL_EXPR_DECL(t);
      if (TREE_CODE(variable) == VAR_DECL && POINTER_TYPE_P(TREE_TYPE(variable)) && DECL_INITIAL(variable))
        setpointer(held, variable, DECL_INITIAL(variable));
      break;
    }
    case PREINCREMENT_EXPR:
    case PREDECREMENT_EXPR:
    case POSTINCREMENT_EXPR:
    case POSTDECREMENT_EXPR: {
      if (tree through = writtenthrough(TREE_OPERAND(t, 0))) held.written.insert(through);
      setpointer(held, TREE_OPERAND(t, 0), NULL_TREE);
      break;
    }
    case ADDR_EXPR:
      // A variable whose address is taken may be set anywhere.
      setpointer(held, TREE_OPERAND(t, 0), NULL_TREE);
      break;
    default:
      break;
  }
  return NULL_TREE;
}

// Warns about one access, once a line.
void report(tree access, unsigned HOST_WIDE_INT address, bool written, location_t fallback) {
  location_t where = EXPR_HAS_LOCATION(access) ? EXPR_LOCATION(access) : fallback;
  if (where == UNKNOWN_LOCATION || alreadywarned("register", where)) return;
  char hex[16];
  (void)snprintf(hex, sizeof hex, "0x%08lX", static_cast<unsigned long>(address));
  warning_at(placeofuse(where), 0,
             "I/O register %s is %s through a pointer that is not volatile%s: the compiler may drop, merge or "
             "reorder the access; declare it volatile, as in %<*(volatile %T *)%s%>",
             hex, written ? "written" : "read", macroorigin(where).c_str(), TREE_TYPE(access), hex);
}

// What the second walk carries: the pointers and the last location seen.
struct accesswalk {
  const pointers *held;
  location_t last;
};

// Second walk: each dereference of a constant I/O address that is not volatile.
// cppcheck-suppress constParameter ; walk_tree hands its callbacks a tree *
tree findaccess(tree *node, int *subtrees, void *data) {
  accesswalk &walk = *static_cast<accesswalk *>(data);
  tree t = *node;
  if (TYPE_P(t)) {
    *subtrees = 0;
    return NULL_TREE;
  }
  if (EXPR_P(t) && EXPR_HAS_LOCATION(t)) walk.last = EXPR_LOCATION(t);
  if (TREE_CODE(t) != INDIRECT_REF && TREE_CODE(t) != MEM_REF) return NULL_TREE;
  if (TREE_THIS_VOLATILE(t) || TYPE_VOLATILE(TREE_TYPE(t))) return NULL_TREE;
  unsigned HOST_WIDE_INT address = 0;
  if (constantaddress(TREE_OPERAND(t, 0), *walk.held, address) && inio(address))
    report(t, address, walk.held->written.count(t) != 0, walk.last);
  return NULL_TREE;
}

}  // namespace

void checkregisters(tree function) {
  tree body = DECL_SAVED_TREE(function);
  if (!body) return;
  pointers held;
  walk_tree_without_duplicates(&body, collect, &held);
  accesswalk walk = {&held, DECL_SOURCE_LOCATION(function)};
  walk_tree_without_duplicates(&body, findaccess, &walk);
}
