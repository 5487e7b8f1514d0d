// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
#include "tcllist.h"

#include <cctype>
#include <cstddef>

namespace {

// Whether c separates the words of a list.
bool blank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

}  // namespace

std::vector<std::string> tclwords(const std::string &text) {
  std::vector<std::string> words;
  std::size_t at = 0;
  const std::size_t size = text.size();
  while (at < size) {
    while (at < size && blank(text[at])) ++at;
    if (at == size) break;
    std::string word;
    if (text[at] == '{') {
      int depth = 1;
      ++at;
      while (at < size) {
        if (text[at] == '{') ++depth;
        if (text[at] == '}' && --depth == 0) break;
        word += text[at++];
      }
      ++at;  // the closing brace
    } else if (text[at] == '"') {
      ++at;
      while (at < size && text[at] != '"') {
        if (text[at] == '\\' && at + 1 < size) ++at;
        word += text[at++];
      }
      ++at;  // the closing quote
    } else {
      while (at < size && !blank(text[at])) word += text[at++];
    }
    words.push_back(word);
  }
  return words;
}
