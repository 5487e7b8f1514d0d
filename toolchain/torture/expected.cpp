// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
#include "expected.h"

#include <set>
#include <sstream>

std::vector<expectation> readexpected(const std::string &text, std::vector<std::string> &problems) {
  static const std::set<std::string> outcomes = {"compile-error", "link-error", "run-failure", "timeout"};
  std::vector<expectation> found;
  std::set<std::string> seen;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    std::istringstream words(line);
    expectation e;
    e.line = number;
    // Extraction skips leading blanks, so an indented # still makes a comment.
    if (!(words >> e.test) || e.test[0] == '#') continue;
    words >> e.outcome;
    std::getline(words >> std::ws, e.reason);
    const std::string where = "line " + std::to_string(number) + ": ";
    if (outcomes.count(e.outcome) == 0) {
      problems.push_back(where + "\"" + e.outcome + "\" is not an outcome (compile-error, link-error, run-failure, timeout)");
    } else if (e.reason.empty()) {
      // The test is recorded only here, so a line refused above does not make a later one a
      // duplicate.
      problems.push_back(where + e.test + " has no reason");
    } else if (!seen.insert(e.test).second) {
      problems.push_back(where + e.test + " is listed twice");
    } else {
      found.push_back(e);
    }
  }
  return found;
}
