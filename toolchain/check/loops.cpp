// SPDX-License-Identifier: GPL-3.0-or-later
// Empty loops that do nothing anyone can see, such as the delay loop
// `for (int i = 0; i < n; i++);`: the compiler deletes them, so they wait
// no time (and one that could never end without a change from outside
// becomes endless). Such a loop's condition and step touch nothing but
// local variables of scalar type (and constants): no memory (an array
// element, a pointer's target, a global, a member), no call, no assembler,
// nothing volatile. Loops that store somewhere (`while (*d++ = *s++);`,
// `for (i = n; i--; a[i] = 0);`), that read memory, endless loops written
// as such (`for (;;) {}`, `while (1);`), loops that do not repeat (`do {}
// while (0)`) and loops with a body are left alone.
#include "check.h"

namespace {

// Whether a statement does nothing at all.
bool emptystatement(tree statement) {
  if (!statement || IS_EMPTY_STMT(statement)) return true;
  switch (TREE_CODE(statement)) {
    case STATEMENT_LIST:
      for (tree_stmt_iterator i = tsi_start(statement); !tsi_end_p(i); tsi_next(&i))
        if (!emptystatement(tsi_stmt(i))) return false;
      return true;
    case BIND_EXPR:
      return emptystatement(BIND_EXPR_BODY(statement));
    default:
      return false;
  }
}

// Whether a declaration is a variable of the function's own, of scalar
// type and not volatile: what a loop may count with and still be deleted.
bool localscalar(tree declaration) {
  if (TREE_CODE(declaration) != PARM_DECL &&
      (TREE_CODE(declaration) != VAR_DECL || TREE_STATIC(declaration) || DECL_EXTERNAL(declaration) ||
       !DECL_CONTEXT(declaration) || TREE_CODE(DECL_CONTEXT(declaration)) != FUNCTION_DECL))
    return false;
  tree type = TREE_TYPE(declaration);
  return !TREE_THIS_VOLATILE(declaration) && !TYPE_VOLATILE(type) &&
         (INTEGRAL_TYPE_P(type) || POINTER_TYPE_P(type) || SCALAR_FLOAT_TYPE_P(type));
}

// Finds what a loop's condition or step touches beyond local scalar
// variables and constants: memory, a call, an assembler statement, a
// volatile object.
// cppcheck-suppress constParameter ; walk_tree hands its callbacks a tree *
tree findeffect(tree *node, int *subtrees, void *) {
  tree t = *node;
  if (TYPE_P(t)) {
    *subtrees = 0;
    return NULL_TREE;
  }
  switch (TREE_CODE(t)) {
    case VAR_DECL:
    case PARM_DECL:
      return localscalar(t) ? NULL_TREE : t;
    case RESULT_DECL:
    case INDIRECT_REF:
    case MEM_REF:
    case TARGET_MEM_REF:
    case COMPONENT_REF:
    case ARRAY_REF:
    case ARRAY_RANGE_REF:
    case BIT_FIELD_REF:
    case ASM_EXPR:
    case CALL_EXPR:
      return t;
    default:
      if (TREE_THIS_VOLATILE(t) && !CONSTANT_CLASS_P(t)) return t;
      // C++'s own call forms (a constructor call, say) count too.
      return TREE_CODE_CLASS(TREE_CODE(t)) == tcc_vl_exp ? t : NULL_TREE;
  }
}

// Whether part of a loop (its condition or step) touches anything beyond
// local scalar variables and constants.
bool haseffect(tree part) { return part && walk_tree_without_duplicates(&part, findeffect, nullptr) != NULL_TREE; }

// Whether a loop condition is missing or a constant: the loop is meant to
// be endless, or not to repeat at all (the `do {} while (0)` of macros).
bool constantcondition(tree condition) {
  condition = stripped(condition);
  return !condition || TREE_CODE(condition) == INTEGER_CST;
}

// Warns about one loop, once a line.
void report(tree loop) {
  location_t where = EXPR_LOCATION(loop);
  if (where == UNKNOWN_LOCATION || alreadywarned("loop", where)) return;
  warning_at(placeofuse(where), 0,
             "empty loop that reads nothing volatile: the compiler deletes it, so it waits no time (or makes it "
             "endless); count with a volatile variable (%<volatile int i%>), or wait for a timer or the vertical "
             "blank (VBlankIntrWait)");
}

// Each loop of the function: for, while and do.
// cppcheck-suppress constParameter ; walk_tree hands its callbacks a tree *
tree findloop(tree *node, int *subtrees, void *) {
  tree t = *node;
  if (TYPE_P(t)) {
    *subtrees = 0;
    return NULL_TREE;
  }
  tree condition = NULL_TREE, step = NULL_TREE, body = NULL_TREE;
  switch (TREE_CODE(t)) {
    case FOR_STMT:
      condition = FOR_COND(t);
      step = FOR_EXPR(t);
      body = FOR_BODY(t);
      break;
    case WHILE_STMT:  // NOLINT(bugprone-branch-clone): a do loop keeps its parts where a while loop does
      condition = WHILE_COND(t);
      body = WHILE_BODY(t);
      break;
    case DO_STMT:
      condition = DO_COND(t);
      body = DO_BODY(t);
      break;
    default:
      return NULL_TREE;
  }
  if (emptystatement(body) && !constantcondition(condition) && !haseffect(condition) && !haseffect(step)) report(t);
  return NULL_TREE;
}

}  // namespace

void checkloops(tree function) {
  tree body = DECL_SAVED_TREE(function);
  if (body) walk_tree_without_duplicates(&body, findloop, nullptr);
}
