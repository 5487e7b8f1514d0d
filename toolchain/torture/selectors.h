// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// GCC's target selectors and option lists, checked for the kit's target.
#pragma once

#include <set>
#include <string>
#include <vector>

// What a selector is checked against: the test's compile options, whether
// it is C++, and where keywords missing from the effective-target table go.
struct selectorcontext {
  std::vector<std::string> flags;
  bool cplusplus = false;
  std::set<std::string> *unknown = nullptr;
};

// Whether one operand of a selector holds: a braced expression (it has
// blanks), an effective-target keyword, or a target triplet glob.
bool operandholds(const std::string &operand, const selectorcontext &context);

// Whether a selector expression holds: "any-opts" or "no-opts" and option
// strings, "!" and an operand, two operands joined by "&&" or "||", or a
// list of target triplet globs (a single word is an operand).
bool expressionholds(const std::vector<std::string> &words, const selectorcontext &context);

// What a "target ..." or "xfail ..." selector (or "target ... xfail ...")
// says: whether the test applies to the target, and whether it is expected
// to fail.
struct selection {
  bool applies = true;
  bool xfail = false;
};

// Evaluates a dg selector as written in a directive's argument.
selection evaluateselector(const std::string &selector, const selectorcontext &context);

// Whether, for one of the option strings, every blank-separated glob in it
// matches one of flags; empty strings count for nothing.
bool anyoptions(const std::vector<std::string> &strings, const std::vector<std::string> &flags);

// Whether dg-skip-if (or dg-xfail-run-if) with these arguments (comment,
// selector, include options, exclude options; the last two optional) holds.
bool skipholds(const std::vector<std::string> &args, const selectorcontext &context);
