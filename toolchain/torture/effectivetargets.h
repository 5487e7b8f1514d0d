// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// What the kit's GBA target is to GCC's test suite: its target triplet and
// the one table of effective-target keywords it has and has not.
#pragma once

#include <string>
#include <vector>

// The target triplet GCC's selectors match: the kit's compiler is arm-none-eabi.
const std::string &targettriplet();

// What the table says to a keyword: whether it knows it, whether the
// target has it, and, when it has not, why (shown in the report).
struct keywordanswer {
  bool known = false;
  bool has = false;
  std::string reason;
};

// Looks keyword up for a test compiled with flags; the C++ standard
// keywords (c++11, c++17_only, c++14_down, ...) follow the last -std= in
// flags, GCC 12's gnu++17 otherwise, and are false for a C test.
keywordanswer effectivetarget(const std::string &keyword, const std::vector<std::string> &flags, bool cplusplus);

// How many bytes of stack a test may count on: the stack_size keyword's
// value, which dg-add-options stack_size passes on as STACK_SIZE.
long stacksize();
