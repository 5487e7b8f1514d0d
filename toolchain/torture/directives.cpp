// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
#include "directives.h"

#include "tcllist.h"

#include <regex>
#include <sstream>

std::vector<directive> finddirectives(const std::string &source) {
  // DejaGnu's own pattern: the arguments run to the last blank-and-brace.
  static const std::regex pattern(R"(\{[ \t]+(dg-[-a-z]+)[ \t]+(.*)[ \t]+\})");
  std::vector<directive> found;
  std::istringstream lines(source);
  std::string text;
  int number = 0;
  while (std::getline(lines, text)) {
    ++number;
    if (text.find("dg-") == std::string::npos) continue;
    std::smatch match;
    if (!std::regex_search(text, match, pattern)) continue;
    directive d;
    d.name = match[1].str();
    d.args = tclwords(match[2].str());
    d.line = number;
    found.push_back(d);
  }
  return found;
}
