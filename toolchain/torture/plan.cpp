// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
#include "plan.h"

#include "addoptions.h"
#include "effectivetargets.h"
#include "selectors.h"
#include "tcllist.h"
#include "xscripts.h"

#include <cctype>
#include <cstdlib>
#include <set>

namespace {

// The folder part of a path ("a/b/c.c" gives "a/b").
std::string folderof(const std::string &path) { return path.substr(0, path.rfind('/')); }

// Whether the directive's optional selector at index at is absent or applies.
bool selected(const directive &d, std::size_t at, const selectorcontext &context) {
  // A directive without the argument holds unconditionally; only a selector that is present gets
  // evaluated.
  return d.args.size() <= at || evaluateselector(d.args[at], context).applies;
}

// A directive much as its test writes it, for the report: the comment of
// dg-skip-if and dg-xfail-run-if in quotes, other words with blanks in braces.
std::string written(const directive &d) {
  std::string text = d.name;
  const bool comment = d.name == "dg-skip-if" || d.name == "dg-xfail-run-if";
  for (std::size_t i = 0; i < d.args.size(); ++i) {
    const std::string &arg = d.args[i];
    // An empty argument counts as not plain and is shown as {}, so it does not vanish from the
    // report. A dg-do with the words "run" and "target c++11" becomes: dg-do run {target c++11}.
    const bool plain = !arg.empty() && arg.find_first_of(" \t") == std::string::npos;
    if (comment && i == 0) {
      text += " \"" + arg + "\"";
    } else {
      text += plain ? " " + arg : " {" + arg + "}";
    }
  }
  return text;
}

// Why the test is skipped for lacking the keyword; empty when the target
// has it. A keyword the table does not know is noted and taken as held.
std::string lacking(const std::string &keyword, const selectorcontext &context) {
  // Unknown keywords go into a set, so one asked for twice is noted once; plantest copies them
  // into the plan at the end. For int128 the answer is "int128: no __int128 on a 32-bit target".
  keywordanswer answer = effectivetarget(keyword, context.flags, context.cplusplus);
  if (!answer.known) {
    context.unknown->insert(keyword);
    return "";
  }
  return answer.has ? "" : keyword + ": " + answer.reason;
}

// The keyword standing for what a dg-require-<name> directive asks; empty for a name no table knows.
std::string requirekeyword(const std::string &name) {
  static const char *const known[][2] = {{"dg-require-alias", "alias"},           {"dg-require-weak", "weak"},
                                         {"dg-require-visibility", "visibility"}, {"dg-require-fork", "fork"},
                                         {"dg-require-profiling", "profiling"},   {"dg-require-stack-check", "stack_check"},
                                         {"dg-require-named-sections", "named_sections"}};
  for (const auto &pair : known)
    if (name == pair[0]) return pair[1];
  return "";
}

// Plans a test of a c-torture execute suite from its .x script.
void planfromxscript(const testcase &t, testplan &plan, const selectorcontext &context) {
  // plantest has already read the same script for its flags; here only what it needs of the target
  // counts.
  xscript script = readxscript(t.id);
  if (t.xscript && !script.known) plan.unknown.push_back(".x script of " + t.id);
  if (!script.needs.empty()) plan.skipped = lacking(script.needs, context);
}

// Plans a test of a dg suite from its directives.
void planfromdirectives(const testcase &t, testplan &plan, const selectorcontext &context) {
  for (const directive &d : t.directives) {
    // The first reason to skip wins: later directives are not read, so their xfail, sources or
    // output do not reach the plan.
    if (!plan.skipped.empty()) break;
    if (d.name == "dg-do") {
      if (d.args.size() < 2) continue;
      selection s = evaluateselector(d.args[1], context);
      if (!s.applies) plan.skipped = written(d) + ": not for " + targettriplet();
      if (s.xfail) plan.xfail = written(d);
    } else if (d.name == "dg-require-effective-target") {
      if (!d.args.empty() && selected(d, 1, context)) plan.skipped = lacking(d.args[0], context);
    } else if (d.name == "dg-require-stack-size") {
      // An expression that cannot be read gives -1, which is noted but never exceeds the limit, so
      // the test stays in. "16*1024" is 16384, just the limit, and runs; "4*5000" is 20000 and is
      // skipped.
      long needed = d.args.empty() ? -1 : stackexpression(d.args[0]);
      if (needed < 0) plan.unknown.push_back(written(d));
      if (needed > stacksize())
        plan.skipped = "needs a stack of more than " + std::to_string(stacksize()) +
                       " bytes; the GBA's is IWRAM's (32 KiB in all)";
    } else if (d.name.rfind("dg-require-", 0) == 0) {
      // This prefix also fits the two dg-require directives handled above, so their branches must
      // come first. A name without a keyword is noted and does not skip the test.
      std::string keyword = requirekeyword(d.name);
      if (keyword.empty()) plan.unknown.push_back(d.name);
      else plan.skipped = lacking(keyword, context);
    } else if (d.name == "dg-skip-if") {
      if (skipholds(d.args, context)) plan.skipped = written(d);
    } else if (d.name == "dg-xfail-run-if") {
      if (skipholds(d.args, context)) plan.xfail = written(d);
    } else if (d.name == "dg-additional-sources") {
      // The names are relative to the test's own folder: "b.c" in gcc.dg/torture/a.c becomes
      // gcc.dg/torture/b.c.
      for (const std::string &name : tclwords(d.args.empty() ? "" : d.args[0]))
        plan.sources.push_back(folderof(t.id) + "/" + name);
    } else if (d.name == "dg-output") {
      // Several dg-output directives add up, in source order, to one text.
      if (!d.args.empty() && selected(d, 1, context)) plan.output += d.args[0];
    } else if (d.name == "dg-timeout-factor") {
      if (!d.args.empty()) plan.timeoutfactor = std::strtod(d.args[0].c_str(), nullptr);
    }
  }
}

// The options of a dg suite's test after the torture options: the suite's
// defaults or dg-options, then dg-additional-options and dg-add-options.
std::vector<std::string> testoptions(const testcase &t, testplan &plan, const selectorcontext &context) {
  // Additional options are gathered apart because dg-options replaces the whole list, whichever
  // comes first in the source. With -w as default, dg-additional-options "-g" followed by
  // dg-options "-fwrapv" gives -fwrapv -g.
  std::vector<std::string> options = t.owner->defaultflags, additional;
  for (const directive &d : t.directives) {
    if (d.args.empty()) continue;
    if (d.name == "dg-options" && selected(d, 1, context)) {
      options = tclwords(d.args[0]);
    } else if (d.name == "dg-additional-options" && selected(d, 1, context)) {
      for (const std::string &o : tclwords(d.args[0])) additional.push_back(o);
    } else if (d.name == "dg-add-options") {
      addedoptions added = addoptions(d.args[0]);
      if (!added.known) plan.unknown.push_back("dg-add-options " + d.args[0]);
      additional.insert(additional.end(), added.flags.begin(), added.flags.end());
    }
  }
  options.insert(options.end(), additional.begin(), additional.end());
  return options;
}

}  // namespace

testplan plantest(const testcase &t, const std::vector<std::string> &tortureflags) {
  testplan plan;
  std::set<std::string> unknown;
  selectorcontext context;
  // The context starts with the torture options alone, since the selectors on dg-options are
  // evaluated before the full list exists. It points to the local set above, which must outlive
  // it.
  context.flags = tortureflags;
  context.cplusplus = t.owner->cplusplus;
  context.unknown = &unknown;
  plan.sources.push_back(t.id);
  plan.flags = tortureflags;
  if (t.owner->xscripts) {
    xscript script = readxscript(t.id);
    // The order is torture options, suite defaults, the suite's extra flags unless the script
    // replaces them, then the script's own. Where GCC lets the last of two options win, the test's
    // does.
    plan.flags.insert(plan.flags.end(), t.owner->defaultflags.begin(), t.owner->defaultflags.end());
    if (!script.replaceflags)
      plan.flags.insert(plan.flags.end(), t.owner->extraflags.begin(), t.owner->extraflags.end());
    plan.flags.insert(plan.flags.end(), script.flags.begin(), script.flags.end());
    context.flags = plan.flags;
    planfromxscript(t, plan, context);
  } else {
    std::vector<std::string> options = testoptions(t, plan, context);
    plan.flags.insert(plan.flags.end(), options.begin(), options.end());
    // This must precede the directives: a keyword such as c++14_down is answered from the -std= in
    // these flags, which dg-options may have set.
    context.flags = plan.flags;
    planfromdirectives(t, plan, context);
  }
  const std::string root = t.id.substr(0, t.id.rfind('.'));
  // A leading @ stands for the test's path without its extension: for a suite's "@_x.c", the test
  // d/a.c brings in d/a_x.c. Other names are taken from the folder named after the suite.
  for (const std::string &extra : t.owner->extrasources)
    plan.sources.push_back(extra[0] == '@' ? root + extra.substr(1) : t.owner->name + "/" + extra);
  plan.linkflags = linkoptions(plan.flags);
  // The set is complete only now, after the selectors and requirements have been evaluated.
  for (const std::string &keyword : unknown) plan.unknown.push_back("effective target " + keyword);
  return plan;
}

std::vector<std::string> linkoptions(const std::vector<std::string> &flags) {
  static const char *const prefixes[] = {"-Wl,",   "-l",         "-L",          "-static", "-pthread",
                                         "-fopenmp", "-fprofile-", "--coverage", "-flto",   "-fsanitize",
                                         "-nostdlib", "-nostartfiles", "-nodefaultlibs"};
  std::vector<std::string> link;
  for (std::size_t i = 0; i < flags.size(); ++i) {
    const std::string &flag = flags[i];
    // -u and its symbol are two words and must stay together. A -u at the very end has no symbol
    // and matches no prefix, so it is left out.
    if (flag == "-u" && i + 1 < flags.size()) {
      link.push_back(flag);
      link.push_back(flags[++i]);
      continue;
    }
    for (const char *prefix : prefixes) {
      // Matching by prefix takes in whole families, such as -lm under -l: from -O3 -lm -flto the
      // link gets -lm -flto. The break keeps a flag from being added twice.
      if (flag.rfind(prefix, 0) == 0) {
        link.push_back(flag);
        break;
      }
    }
  }
  return link;
}

// total holds the finished terms and product the current one, so * binds tighter than +. In
// "2*1024+512" the plus moves 2048 into total and the end adds 512, giving 2560. Numbers and
// operators must alternate; parentheses, a minus or other characters give -1.
long stackexpression(const std::string &text) {
  long total = 0, product = 1;
  std::size_t at = 0;
  bool wantnumber = true;
  while (at < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[at]);
    if (std::isspace(c)) {
      ++at;
    } else if (wantnumber && std::isdigit(c)) {
      std::size_t used = 0;
      // Base 0 reads C's notations, so 0x400 is 1024; used says how many characters the number
      // took.
      const long value = std::stol(text.substr(at), &used, 0);
      product *= value;
      at += used;
      wantnumber = false;
    } else if (!wantnumber && (c == '*' || c == '+')) {
      if (c == '+') {
        total += product;
        product = 1;
      }
      ++at;
      wantnumber = true;
    } else {
      return -1;
    }
  }
  // Still wanting a number here means the text was empty or ended in an operator.
  return wantnumber ? -1 : total + product;
}
