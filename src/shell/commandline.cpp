// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
#include "shell/commandline.h"

#include <cctype>

namespace {

bool isseparator(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool equalsnocase(const std::string &a, const char *b) {
  size_t i = 0;
  for (; i < a.size() && b[i] != '\0'; i++)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  // Both must end together, so neither "nu" nor "nul2" passes for "nul".
  return i == a.size() && b[i] == '\0';
}

}  // namespace

commandline parsecommandline(const std::string &line) {
  commandline result;
  std::string rest = line;
  while (!rest.empty() && isseparator(rest.back()))
    rest.pop_back();

  // ">nul", ">NUL" or "> nul" at the very end.
  size_t redirect = rest.rfind('>');
  // The last > is cut off only when nul alone follows it; any other target stays in rest and is
  // refused below. "del a.o > NUL" leaves "del a.o ".
  if (redirect != std::string::npos) {
    std::string target = rest.substr(redirect + 1);
    while (!target.empty() && isseparator(target.front()))
      target.erase(0, 1);
    if (equalsnocase(target, "nul")) {
      result.discardoutput = true;
      rest.erase(redirect);
    }
  }

  // Runs after the cut, so an earlier > is still caught: "a >b >nul" gives an error and no words,
  // with discardoutput already set.
  for (char c : rest) {
    if (c == '<' || c == '>' || c == '|' || c == '&' || c == '"' || c == '^' || c == '%') {
      result.error = std::string("unsupported character '") + c + "' in command line";
      return result;
    }
  }

  std::string word;
  for (char c : rest) {
    if (isseparator(c)) {
      if (!word.empty())
        result.words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  // With no blank after it, the last word is still pending here.
  if (!word.empty())
    result.words.push_back(word);
  return result;
}
