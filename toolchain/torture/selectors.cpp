// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
#include "selectors.h"

#include "effectivetargets.h"
#include "tcllist.h"

#include <fnmatch.h>

namespace {

// Whether word is written as a target triplet glob rather than a keyword.
bool looksliketriplet(const std::string &word) { return word.find_first_of("-*?[") != std::string::npos; }

// Whether the triplet glob matches the kit's target.
bool tripletmatches(const std::string &glob) { return fnmatch(glob.c_str(), targettriplet().c_str(), 0) == 0; }

// Whether the effective-target keyword holds; a keyword the table does not
// know is noted and taken as held, so the test runs.
bool keywordholds(const std::string &keyword, const selectorcontext &context) {
  keywordanswer answer = effectivetarget(keyword, context.flags, context.cplusplus);
  if (!answer.known) {
    // unknown may be null, for a caller that does not want the keywords noted.
    if (context.unknown) context.unknown->insert(keyword);
    return true;
  }
  return answer.has;
}

// Whether the words between "target" (or "xfail") and the next part hold.
bool partholds(const std::vector<std::string> &words, const selectorcontext &context) {
  // A single word may be a braced expression, a keyword or a glob, so it goes back to
  // operandholds. Several words can only be triplet globs, and one match is enough.
  if (words.size() == 1) return operandholds(words[0], context);
  for (const std::string &word : words)
    if (tripletmatches(word)) return true;
  return false;
}

// Whether the option glob matches one of flags.
bool globmatchesflag(const std::string &glob, const std::vector<std::string> &flags) {
  for (const std::string &flag : flags)
    if (fnmatch(glob.c_str(), flag.c_str(), 0) == 0) return true;
  return false;
}

}  // namespace

bool operandholds(const std::string &operand, const selectorcontext &context) {
  std::vector<std::string> words = tclwords(operand);
  // A word that splitting changes still had blanks, braces or quotes around it, so what is inside
  // is evaluated as an expression. " int128 " becomes "int128", comes back here through partholds,
  // is now unchanged and is looked up as a keyword. An empty operand has no words and does not
  // hold.
  if (words.size() != 1 || words[0] != operand) return expressionholds(words, context);
  if (looksliketriplet(operand)) return tripletmatches(operand);
  return keywordholds(operand, context);
}

bool expressionholds(const std::vector<std::string> &words, const selectorcontext &context) {
  if (words.size() >= 2 && words[0] == "any-opts")
    return anyoptions({words.begin() + 1, words.end()}, context.flags);
  if (words.size() >= 2 && words[0] == "no-opts")
    return !anyoptions({words.begin() + 1, words.end()}, context.flags);
  if (words.size() == 2 && words[0] == "!") return !operandholds(words[1], context);
  // The right operand is looked at only when the left one does not decide, so an unknown keyword
  // there may go unnoted. Longer chains have to nest in braces.
  if (words.size() == 3 && words[1] == "&&")
    return operandholds(words[0], context) && operandholds(words[2], context);
  if (words.size() == 3 && words[1] == "||")
    return operandholds(words[0], context) || operandholds(words[2], context);
  return partholds(words, context);
}

selection evaluateselector(const std::string &selector, const selectorcontext &context) {
  selection result;
  std::vector<std::string> words = tclwords(selector);
  std::vector<std::string> target, xfail;
  // Where the next word goes. Words before the first "target" or "xfail" are dropped.
  std::vector<std::string> *part = nullptr;
  for (const std::string &word : words) {
    if (word == "target" && part == nullptr) {
      part = &target;
    } else if (word == "xfail" && part != &xfail) {
      part = &xfail;
    } else if (part) {
      part->push_back(word);
    }
  }
  // Without target words the test applies everywhere, the default of selection.
  if (!target.empty()) result.applies = partholds(target, context);
  // A test that does not apply is not expected to fail either: "target lp64 xfail arm*-*-*" gives
  // false for both.
  if (result.applies && !xfail.empty()) result.xfail = partholds(xfail, context);
  return result;
}

bool anyoptions(const std::vector<std::string> &strings, const std::vector<std::string> &flags) {
  for (const std::string &options : strings) {
    std::vector<std::string> globs = tclwords(options);
    // Without this an empty string would count as matched, as it has no glob that could fail, and
    // an exclude list of "" would stop every skip.
    if (globs.empty()) continue;
    bool all = true;
    // The globs of one string may match different flags: "-O3 -flto" needs both, in any order.
    for (const std::string &glob : globs) all = all && globmatchesflag(glob, flags);
    if (all) return true;
  }
  return false;
}

bool skipholds(const std::vector<std::string> &args, const selectorcontext &context) {
  if (args.size() < 2) return false;
  if (!operandholds(args[1], context)) return false;
  // Left out, the include list matches any option and the exclude list none, so the selector alone
  // decides.
  std::vector<std::string> include = args.size() > 2 ? tclwords(args[2]) : std::vector<std::string>{"*"};
  std::vector<std::string> exclude = args.size() > 3 ? tclwords(args[3]) : std::vector<std::string>{};
  // With include "*" and exclude "-O2", a test built with -O3 is skipped and one built with -O2 is
  // not.
  return anyoptions(include, context.flags) && !anyoptions(exclude, context.flags);
}
