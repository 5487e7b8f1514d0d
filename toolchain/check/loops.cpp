// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Empty loops that do nothing anyone can see, such as the delay loop
// `for (int i = 0; i < n; i++);`, which the compiler deletes, so that they
// wait no time. A loop is a candidate when it has no body and its
// condition and step touch nothing but local variables of scalar type (and
// constants): no memory (an array element, a pointer's target, a global, a
// member), no call, no assembler, nothing volatile. Loops that store
// somewhere (`while (*d++ = *s++);`, `for (i = n; i--; a[i] = 0);`), that
// read memory, endless loops written as such (`for (;;) {}`, `while (1);`),
// loops that change nothing (`while (c < 1);`: either they do not run or
// they run for ever), loops that do not repeat (`do {} while (0)`) and loops
// with a body are no candidates. A candidate gets the warning only once the optimisers are
// through and nothing of it is left in the function: a loop whose result
// the program uses (counting the bits of a word, say), whose end the
// compiler cannot be sure of, or that it made endless, leaves statements
// behind and is left alone. The loops of a function that was
// only inlined get their verdict at the end, from the functions they went
// into.
#include "check.h"

#include "context.h"
#include "function.h"
#include "basic-block.h"
#include "gimple.h"
#include "gimple-iterator.h"
#include "tree-pass.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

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
    case DEBUG_BEGIN_STMT:  // the mark -g puts before each statement
      return true;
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

// Finds an assignment, an increment or a decrement.
// cppcheck-suppress constParameter ; walk_tree hands its callbacks a tree *
tree findchange(tree *node, int *subtrees, void *) {
  tree t = *node;
  if (TYPE_P(t)) {
    *subtrees = 0;
    return NULL_TREE;
  }
  switch (TREE_CODE(t)) {
    case MODIFY_EXPR:
    case INIT_EXPR:
    case PREINCREMENT_EXPR:
    case PREDECREMENT_EXPR:
    case POSTINCREMENT_EXPR:
    case POSTDECREMENT_EXPR:
      return t;
    default:
      return NULL_TREE;
  }
}

// Whether part of a loop changes a variable: a loop whose condition and
// step change nothing either does not run or runs for ever, and is no
// delay loop.
bool changes(tree part) { return part && walk_tree_without_duplicates(&part, findchange, nullptr) != NULL_TREE; }

// Whether a loop condition is missing or a constant: the loop is meant to
// be endless, or not to repeat at all (the `do {} while (0)` of macros).
bool constantcondition(tree condition) {
  condition = stripped(condition);
  return !condition || TREE_CODE(condition) == INTEGER_CST;
}

// A file and line of the program.
using sourceline = std::pair<std::string, int>;

// The line of a location, out of any macro expansion.
sourceline lineof(location_t where) {
  expanded_location at = expand_location(placeofuse(where));
  return {at.file ? at.file : "", at.line};
}

// The candidate loops of each function, by the function's declaration,
// until the optimisers are through with it.
std::map<tree, std::vector<location_t>> &candidates() {
  static std::map<tree, std::vector<location_t>> loops;
  return loops;
}

// The lines of the statements left in every function the optimisers are
// through with, inlined code among them.
std::set<sourceline> &keptlines() {
  static std::set<sourceline> lines;
  return lines;
}

// Warns about one deleted loop, once a line.
void report(location_t where) {
  if (where == UNKNOWN_LOCATION || alreadywarned("loop", where)) return;
  warning_at(placeofuse(where), 0,
             "empty loop that reads nothing volatile: the compiler deletes it, so it waits no time; count with a "
             "volatile variable (%<volatile int i%>), or wait for a timer or the vertical blank (VBlankIntrWait)");
}

// The lines of the statements left in function fun: a loop whose
// condition and step left none (debug statements do not count) is gone.
// A loop made endless keeps its hoisted condition, one unrolled whole its
// steps, and a loop whose count the program uses the work that makes it.
std::set<sourceline> linesleft(function *fun) {
  std::set<sourceline> lines;
  basic_block block;
  FOR_EACH_BB_FN(block, fun) {
    for (gimple_stmt_iterator at = gsi_start_bb(block); !gsi_end_p(at); gsi_next(&at)) {
      gimple *statement = gsi_stmt(at);
      if (is_gimple_debug(statement)) continue;
      location_t where = gimple_location(statement);
      if (where != UNKNOWN_LOCATION) lines.insert(lineof(where));
    }
  }
  return lines;
}

// After the optimisers: warns about the function's candidate loops that
// are gone from it.
const pass_data afterloopsdata = {GIMPLE_PASS, "gbacheck-loops", OPTGROUP_NONE, TV_NONE, PROP_cfg, 0, 0, 0, 0};
class afterloops : public gimple_opt_pass {
 public:
  explicit afterloops(gcc::context *context) : gimple_opt_pass(afterloopsdata, context) {}
  unsigned int execute(function *fun) override {
    const std::set<sourceline> left = linesleft(fun);
    keptlines().insert(left.begin(), left.end());
    auto found = candidates().find(fun->decl);
    if (found == candidates().end()) return 0;
    for (location_t where : found->second)
      if (left.count(lineof(where)) == 0) report(where);
    candidates().erase(found);
    return 0;
  }
};

// Each loop of the function: for, while and do; a candidate goes into
// data, the function's list.
// cppcheck-suppress constParameter ; walk_tree hands its callbacks a tree *
tree findloop(tree *node, int *subtrees, void *data) {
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
  if (emptystatement(body) && !constantcondition(condition) && !haseffect(condition) && !haseffect(step) &&
      (changes(condition) || changes(step)))
    static_cast<std::vector<location_t> *>(data)->push_back(EXPR_LOCATION(t));
  return NULL_TREE;
}

}  // namespace

void checkloops(tree function) {
  tree body = DECL_SAVED_TREE(function);
  std::vector<location_t> found;
  if (body) walk_tree_without_duplicates(&body, findloop, &found);
  if (!found.empty()) candidates()[function] = found;
}

opt_pass *makeloopspass() { return new afterloops(g); }

void checkunusedloops() {
  for (const auto &[function, loops] : candidates())
    for (location_t where : loops)
      if (keptlines().count(lineof(where)) == 0) report(where);
  candidates().clear();
}
