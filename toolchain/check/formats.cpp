// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Conversions the kit's C library (picolibc, as Debian builds it) does not
// do, in a printf or scanf format written into the call: printf's %n is
// printed as it stands and stores nothing, so every later conversion takes
// the argument before its own; printf's %ls (and %S) prints only the first
// wide character; scanf has no %a (%A), so the conversion fails. Calls
// whose format is not a string in the call, and formats of other kinds, are
// left alone.
#include "check.h"

#include "stringpool.h"
#include "attribs.h"

#include <string>

namespace {

// What a function with a format does with it: print, scan, or neither.
enum class formatkind { none, print, scan };

// The kind of format function fndecl is, and the position (from 1) of its
// format argument, from its format attribute.
formatkind formatof(tree fndecl, int *position) {
  for (tree attribute = lookup_attribute("format", TYPE_ATTRIBUTES(TREE_TYPE(fndecl))); attribute;
       attribute = lookup_attribute("format", TREE_CHAIN(attribute))) {
    tree arguments = TREE_VALUE(attribute);
    if (!arguments || TREE_CODE(TREE_VALUE(arguments)) != IDENTIFIER_NODE || !TREE_CHAIN(arguments)) continue;
    std::string archetype = IDENTIFIER_POINTER(TREE_VALUE(arguments));
    while (!archetype.empty() && archetype.front() == '_') archetype.erase(0, 1);
    while (!archetype.empty() && archetype.back() == '_') archetype.pop_back();
    tree index = TREE_VALUE(TREE_CHAIN(arguments));
    if (TREE_CODE(index) != INTEGER_CST) continue;
    *position = static_cast<int>(tree_to_shwi(index));
    if (archetype == "printf" || archetype == "gnu_printf") return formatkind::print;
    if (archetype == "scanf" || archetype == "gnu_scanf") return formatkind::scan;
  }
  return formatkind::none;
}

// The string a format argument spells out, when it is one written into the call.
bool formattext(tree argument, std::string *text) {
  argument = stripped(argument);
  if (argument && TREE_CODE(argument) == ADDR_EXPR) argument = TREE_OPERAND(argument, 0);
  if (argument && TREE_CODE(argument) == ARRAY_REF) argument = TREE_OPERAND(argument, 0);
  if (!argument || TREE_CODE(argument) != STRING_CST) return false;
  text->assign(TREE_STRING_POINTER(argument), static_cast<std::size_t>(TREE_STRING_LENGTH(argument)));
  std::size_t end = text->find('\0');
  if (end != std::string::npos) text->erase(end);
  return true;
}

// One conversion of a format: as written (from the '%'), its length
// modifier and its letter.
struct conversion {
  std::string written;
  std::string length;
  char letter;
};

// Reads the conversion whose '%' is at text[at]; leaves at past it.
conversion nextconversion(const std::string &text, std::size_t &at, formatkind kind) {
  const std::size_t start = at++;
  const std::string flags = kind == formatkind::print ? "-+ #0'" : "*";
  while (at < text.size() && flags.find(text[at]) != std::string::npos) ++at;
  while (at < text.size() && ((text[at] >= '0' && text[at] <= '9') || text[at] == '*' || text[at] == '.' ||
                              text[at] == '$'))
    ++at;
  conversion c{"", "", '\0'};
  while (at < text.size() && std::string("hljztLq").find(text[at]) != std::string::npos) c.length += text[at++];
  if (at < text.size()) c.letter = text[at++];
  c.written = text.substr(start, at - start);
  if (kind == formatkind::scan && c.letter == '[') {  // a set: ']' first belongs to it
    if (at < text.size() && text[at] == '^') ++at;
    if (at < text.size() && text[at] == ']') ++at;
    while (at < text.size() && text[at] != ']') ++at;
    if (at < text.size()) ++at;
  }
  return c;
}

// Whether the library does not do conversion c in a format of kind.
bool unsupported(const conversion &c, formatkind kind) {
  if (kind == formatkind::scan) return c.letter == 'a' || c.letter == 'A';
  return c.letter == 'n' || c.letter == 'S' || (c.letter == 's' && c.length == "l");
}

// Warns about one call whose format holds a conversion the library does not do.
void report(location_t where, const conversion &c, formatkind kind) {
  if (where == UNKNOWN_LOCATION || alreadywarned("format", where)) return;
  where = placeofuse(where);
  const char *written = c.written.c_str();
  if (kind == formatkind::scan)
    warning_at(where, 0,
               "%qs in a scanf format: the C library of the kit (picolibc) has no %<%%a%> in scanf, so the "
               "conversion fails; use %<%%f%> (%<%%lf%> for a double), which takes hexadecimal input too",
               written);
  else if (c.letter == 's')
    warning_at(where, 0,
               "%qs in a printf format: the C library of the kit (picolibc) prints only the first wide character; "
               "turn the string into a narrow one with wcstombs and print that with %<%%s%>",
               written);
  else
    warning_at(where, 0,
               "%qs in a printf format: the C library of the kit (picolibc) leaves it out, prints it as it stands "
               "and takes no argument for it, so each later conversion takes the argument before its own; %s",
               written,
               c.letter == 'n' ? "use the count printf returns instead"
                               : "turn the string into a narrow one with wcstombs and print that with %s");
}

// Looks through one call's format, when it has one written into the call.
void checkcall(tree call) {
  tree fndecl = get_callee_fndecl(call);
  int position = 0;
  formatkind kind = fndecl ? formatof(fndecl, &position) : formatkind::none;
  if (kind == formatkind::none || position < 1 || position > call_expr_nargs(call)) return;
  std::string text;
  if (!formattext(CALL_EXPR_ARG(call, position - 1), &text)) return;
  for (std::size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at)) {
    if (at + 1 < text.size() && text[at + 1] == '%') {
      at += 2;
      continue;
    }
    conversion c = nextconversion(text, at, kind);
    if (unsupported(c, kind)) {
      report(EXPR_LOCATION(call), c, kind);
      return;
    }
  }
}

// Each call of the function.
// cppcheck-suppress constParameter ; walk_tree hands its callbacks a tree *
tree findcall(tree *node, int *subtrees, void *) {
  tree t = *node;
  if (TYPE_P(t)) {
    *subtrees = 0;
    return NULL_TREE;
  }
  if (TREE_CODE(t) == CALL_EXPR) checkcall(t);
  return NULL_TREE;
}

}  // namespace

void checkformats(tree function) {
  tree body = DECL_SAVED_TREE(function);
  if (body) walk_tree_without_duplicates(&body, findcall, nullptr);
}
