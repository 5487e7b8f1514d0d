// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Pointers to packed members that may be misaligned for their type. A
// member packed below its type's alignment (by #pragma pack, or packed
// structs nested in others) is read and written byte by byte where the
// compiler sees the member; through a plain pointer or reference it is not,
// and on the ARM7TDMI a word access at an address that is not a multiple
// of four rotates the word it reads and writes over the bytes around it.
// So where the address of such a member is taken into a pointer (or a
// reference) whose type needs more alignment than the member is sure to
// have, the check warns, by the rule GCC applies to members of structs
// declared packed: the member's place in its struct together with the
// struct's own alignment. Those members (packed by attribute) keep GCC's
// own warning, -Waddress-of-packed-member, and get none of ours; a pointer
// to char or void (memcpy's arguments, say) needs no alignment.
#include "check.h"

#include "hash-set.h"

#include <string>

namespace {

// The alignment, in bytes, an address with offset bytes past an address
// aligned to base is sure to have.
unsigned long long alignedat(unsigned long long base, unsigned long long offset) {
  const unsigned long long lowest = offset & (~offset + 1);
  return offset == 0 || lowest >= base ? base : lowest;
}

// The alignment, in bytes, the address of a member access (or array
// element) is sure to have: the object's type's, then each step's offset.
unsigned long long knownalignment(tree reference) {
  switch (TREE_CODE(reference)) {
    case COMPONENT_REF: {
      tree field = TREE_OPERAND(reference, 1);
      unsigned long long base = knownalignment(TREE_OPERAND(reference, 0));
      if (TREE_CODE(field) != FIELD_DECL || !tree_fits_uhwi_p(bit_position(field))) return 1;
      return alignedat(base, tree_to_uhwi(bit_position(field)) / BITS_PER_UNIT);
    }
    case ARRAY_REF: {
      unsigned long long base = knownalignment(TREE_OPERAND(reference, 0));
      tree size = TYPE_SIZE_UNIT(TREE_TYPE(reference));
      if (!size || !tree_fits_uhwi_p(size)) return 1;
      tree index = TREE_OPERAND(reference, 1);
      unsigned long long step = tree_to_uhwi(size);
      if (index && tree_fits_uhwi_p(index)) return alignedat(base, tree_to_uhwi(index) * step);
      return alignedat(base, step);
    }
    default:
      return TYPE_ALIGN_UNIT(TREE_TYPE(reference));
  }
}

// The packed member a member access (or an element of one) reaches: a
// field whose own alignment is below its type's; null when there is none.
tree packedmember(tree reference) {
  for (; reference; reference = TREE_OPERAND(reference, 0)) {
    if (TREE_CODE(reference) == COMPONENT_REF) {
      tree field = TREE_OPERAND(reference, 1);
      if (TREE_CODE(field) == FIELD_DECL && !DECL_BIT_FIELD(field) &&
          DECL_ALIGN(field) < TYPE_ALIGN(TREE_TYPE(field)))
        return field;
    } else if (TREE_CODE(reference) != ARRAY_REF) {
      return NULL_TREE;
    }
  }
  return NULL_TREE;
}

// Whether a member packed this way already gets GCC's own warning.
bool gccwarns(tree field) { return DECL_PACKED(field) || TYPE_PACKED(DECL_CONTEXT(field)); }

// The struct's name as the program spells it.
std::string structname(tree field) {
  tree record = DECL_CONTEXT(field);
  tree name = TYPE_NAME(record);
  if (name && TREE_CODE(name) == TYPE_DECL) name = DECL_NAME(name);
  return name && TREE_CODE(name) == IDENTIFIER_NODE ? IDENTIFIER_POINTER(name) : "<anonymous>";
}

// Checks one address of a member, taken into a value of type pointer.
void checkaddress(tree address, tree pointer, location_t where) {
  if (!POINTER_TYPE_P(pointer)) return;
  tree reference = TREE_OPERAND(address, 0);
  tree field = packedmember(reference);
  if (!field || gccwarns(field)) return;
  tree target = TREE_TYPE(pointer);
  if (VOID_TYPE_P(target) || !COMPLETE_TYPE_P(target)) return;
  const unsigned long long needed = TYPE_ALIGN_UNIT(target), known = knownalignment(reference);
  if (known >= needed || where == UNKNOWN_LOCATION || alreadywarned("packed", where)) return;
  const std::string name = structname(field);
  const char *member = DECL_NAME(field) ? IDENTIFIER_POINTER(DECL_NAME(field)) : "<anonymous>";
  warning_at(placeofuse(where), 0,
             "address of packed member %qs of %qs taken into a pointer to %qT, which needs %llu-byte alignment "
             "where the member is sure of only %llu: the ARM7TDMI rotates an access at an address that is not a "
             "multiple of its size, reading and writing the wrong bytes; copy the value with memcpy, or use the "
             "member %qs directly rather than through a pointer",
             member, name.c_str(), target, needed, known, member);
}

// Each address of a member in the function, with the type it is
// converted to, or its own; data is the set of addresses checked already
// (through a conversion, which the walk meets first).
// cppcheck-suppress constParameter ; walk_tree hands its callbacks a tree *
tree findaddress(tree *node, int *subtrees, void *data) {
  hash_set<tree> *checked = static_cast<hash_set<tree> *>(data);
  tree t = *node;
  if (TYPE_P(t)) {
    *subtrees = 0;
    return NULL_TREE;
  }
  if (CONVERT_EXPR_P(t) || TREE_CODE(t) == VIEW_CONVERT_EXPR) {
    tree inner = stripped(TREE_OPERAND(t, 0));
    if (inner && TREE_CODE(inner) == ADDR_EXPR && !checked->add(inner))
      checkaddress(inner, TREE_TYPE(t), EXPR_LOCATION(t) != UNKNOWN_LOCATION ? EXPR_LOCATION(t) : EXPR_LOCATION(inner));
  } else if (TREE_CODE(t) == ADDR_EXPR && !checked->add(t)) {
    checkaddress(t, TREE_TYPE(t), EXPR_LOCATION(t));
  }
  return NULL_TREE;
}

}  // namespace

void checkpacked(tree function) {
  tree body = DECL_SAVED_TREE(function);
  if (!body) return;
  hash_set<tree> checked;
  walk_tree_without_duplicates(&body, findaddress, &checked);
}
