// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
#include "shell/wildcard.h"

#include <cctype>

namespace {

bool samechar(char a, char b) {
  return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

}  // namespace

bool matchwildcard(const std::string &pattern, const std::string &name) {
  // Greedy match with one backtrack point: linear in practice, never exponential.
  size_t p = 0, n = 0;
  size_t starp = std::string::npos, starn = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starp = p++;
      starn = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || samechar(pattern[p], name[n]))) {
      p++;
      n++;
    } else if (starp != std::string::npos) {
      p = starp + 1;
      n = ++starn;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*')
    p++;
  return p == pattern.size();
}
