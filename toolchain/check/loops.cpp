// Empty loops whose condition reads nothing volatile, such as the delay
// loop `for (int i = 0; i < n; i++);`: nothing the loop does can be seen, so
// the compiler deletes it (and a loop that could never end without a
// change from outside becomes endless). Endless loops written as such
// (`for (;;) {}`, `while (1);`), loops with a body and loops that read
// something volatile or call a function are left alone.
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

// Finds what makes a loop's condition or step matter: a volatile object,
// a call, an assembler statement.
// cppcheck-suppress constParameter ; walk_tree hands its callbacks a tree *
tree findeffect(tree *node, int *subtrees, void *) {
  tree t = *node;
  if (TYPE_P(t)) {
    *subtrees = 0;
    return NULL_TREE;
  }
  switch (TREE_CODE(t)) {
    case CALL_EXPR:
    case ASM_EXPR:
      return t;
    case VAR_DECL:
    case PARM_DECL:
    case INDIRECT_REF:
    case MEM_REF:
    case COMPONENT_REF:
    case ARRAY_REF:
      return TREE_THIS_VOLATILE(t) || TYPE_VOLATILE(TREE_TYPE(t)) ? t : NULL_TREE;
    default:
      // C++'s own call forms (a constructor call, say) count too.
      return TREE_CODE_CLASS(TREE_CODE(t)) == tcc_vl_exp ? t : NULL_TREE;
  }
}

// Whether part of a loop (its condition or step) does something that can be seen.
bool haseffect(tree part) { return part && walk_tree_without_duplicates(&part, findeffect, nullptr) != NULL_TREE; }

// Whether a loop condition is missing or always true: the loop is meant to be endless.
bool endless(tree condition) {
  condition = stripped(condition);
  return !condition || (TREE_CODE(condition) == INTEGER_CST && !integer_zerop(condition));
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
  if (emptystatement(body) && !endless(condition) && !haseffect(condition) && !haseffect(step)) report(t);
  return NULL_TREE;
}

}  // namespace

void checkloops(tree function) {
  tree body = DECL_SAVED_TREE(function);
  if (body) walk_tree_without_duplicates(&body, findloop, nullptr);
}
