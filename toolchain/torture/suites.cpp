// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
#include "suites.h"

#include <algorithm>
#include <dirent.h>
#include <fstream>
#include <sstream>

namespace {

// Whether name ends with ending.
bool endswith(const std::string &name, const std::string &ending) {
  // The sizes are compared first, as the subtraction would wrap around for a name shorter than the
  // ending.
  return name.size() >= ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0;
}

// The names of the files in folder ending with extension, sorted.
std::vector<std::string> filesin(const std::string &folder, const std::string &extension) {
  std::vector<std::string> names;
  DIR *dir = opendir(folder.c_str());
  // A folder that cannot be opened counts as empty, so its suite simply has no tests.
  if (!dir) return names;
  while (const struct dirent *entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (entry->d_type != DT_DIR && endswith(name, extension)) names.push_back(name);
  }
  closedir(dir);
  // readdir gives no fixed order. Sorting keeps the report stable, and also sampletests, which
  // chooses by position.
  std::sort(names.begin(), names.end());
  return names;
}

// The whole of a file; empty when it cannot be read.
std::string readtext(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The action a test's dg-do asks for, or the suite's default.
std::string action(const suite &s, const std::vector<directive> &directives) {
  // The last dg-do wins. Its target selector is not looked at here: a test that is not for this
  // target is still found, and plantest then gives the reason it is skipped.
  std::string what = s.runbydefault ? "run" : "compile";
  for (const directive &d : directives)
    if (d.name == "dg-do" && !d.args.empty()) what = d.args[0];
  return what;
}

}  // namespace

const std::vector<suite> &suites() {
  // builtins.exp's flags; on *-*-eabi* it adds --allow-multiple-definition,
  // as the -lib.c files define library functions again.
  static const std::vector<std::string> builtinsflags = {
      "-fno-tree-dse", "-fno-tree-loop-distribute-patterns", "-fno-tracer", "-fno-ipa-ra",
      "-fno-inline-functions", "-Wl,--allow-multiple-definition"};
  // Static, because testcase::owner points into this vector and the report compares those
  // addresses. The values follow the order of suite's fields, so a new field in the middle shifts
  // them.
  static const std::vector<suite> all = {
      {"gcc.c-torture/execute", ".c", false, true, false, {"-w"}, {}, {}},
      {"gcc.c-torture/execute/ieee", ".c", false, true, true, {"-w"}, {"-fno-inline"}, {}},
      {"gcc.c-torture/execute/builtins", ".c", false, true, true, {"-w"}, builtinsflags, {"@-lib.c", "lib/main.c"}},
      {"gcc.dg/torture", ".c", false, false, false, {}, {}, {}},
      {"gcc.dg/torture/tls", ".c", false, false, false, {"-ansi", "-pedantic-errors"}, {}, {}},
      {"gcc.dg/torture/stackalign", ".c", false, false, false, {}, {}, {}},
      {"g++.dg/torture", ".C", true, false, false, {}, {}, {}},
      {"g++.dg/torture/stackalign", ".C", true, false, false, {}, {}, {}},
  };
  return all;
}

std::vector<testcase> findtests(const std::string &root, const suite &s) {
  std::vector<testcase> tests;
  for (const std::string &name : filesin(root + "/" + s.name, s.extension)) {
    // These are helpers that extrasources links into the test of the same root, not tests
    // themselves.
    if (s.xscripts && endswith(name, "-lib.c")) continue;
    testcase t;
    // Only a pointer is kept, so s must outlive the tests.
    t.owner = &s;
    t.id = s.name + "/" + name;
    // Cutting two characters removes ".c", so abs-1.c looks for abs-1.x. This relies on suites
    // with .x scripts having ".c" sources.
    t.xscript = s.xscripts && std::ifstream(root + "/" + s.name + "/" + name.substr(0, name.size() - 2) + ".x").good();
    if (!s.xscripts) {
      // Only suites with dg directives are read and filtered by action; in the others every source
      // is a test and directives stays empty.
      t.directives = finddirectives(readtext(root + "/" + t.id));
      if (action(s, t.directives) != "run") continue;
    }
    tests.push_back(t);
  }
  return tests;
}

std::vector<testcase> sampletests(const std::vector<testcase> &tests, int n, const std::vector<std::string> &always) {
  std::vector<testcase> chosen;
  for (std::size_t i = 0; i < tests.size(); ++i) {
    bool named = std::find(always.begin(), always.end(), tests[i].id) != always.end();
    // With n = 3, seven tests give those at 0, 3 and 6. With n at 0 or below only the named tests
    // are chosen, and the check on n comes first to avoid dividing by zero. A test that is both
    // named and on the step is added once.
    if (named || (n > 0 && i % static_cast<std::size_t>(n) == 0)) chosen.push_back(tests[i]);
  }
  return chosen;
}
