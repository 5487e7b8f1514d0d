// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// velmoracorpus: every C file of GCC's gcc.c-torture/compile and
// gcc.c-torture/execute compiled with the kit's gcc at the tool's options,
// as C and as C++ (where it parses as C++), to see what the kit's checks
// make of code no one here wrote. A compile that fails is done again
// without the checks, to tell whether they broke it or crashed the
// compiler; every warning of the checks is listed with its judgement from
// expected.txt. Exits 1 when the checks broke or crashed a compile, or a
// warning is not judged there (or one judged there no longer comes).
#include "corpus.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

namespace {

// What the command line asks for.
struct corpusoptions {
  std::string kit = CORPUS_KIT;
  std::string testsuite = CORPUS_TESTSUITE;
  std::string expected = CORPUS_EXPECTED;
  std::string work = CORPUS_WORK;
  int jobs = 0;
  int sample = 0;
  std::string error;
};

// A whole number from 1 up, or 0 when text is not one.
int count(const std::string &text) {
  if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos) return 0;
  return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

corpusoptions parse(const std::vector<std::string> &args) {
  corpusoptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string &arg = args[i];
    const bool hasvalue = i + 1 < args.size();
    if ((arg == "-j" || arg == "--sample") && hasvalue) {
      const int value = count(args[++i]);
      if (value == 0) o.error = arg + " takes a whole number from 1 up";
      (arg == "-j" ? o.jobs : o.sample) = value;
    } else if ((arg == "--kit" || arg == "--testsuite" || arg == "--expected" || arg == "--work") && hasvalue) {
      std::string &path = arg == "--kit" ? o.kit : arg == "--testsuite" ? o.testsuite : arg == "--expected" ? o.expected : o.work;
      path = args[++i];
    } else {
      o.error = "unknown or incomplete option: " + arg;
    }
  }
  return o;
}

const char *const usage =
    "usage: velmoracorpus [-j N] [--sample N] [--kit DIR] [--testsuite DIR] [--expected FILE] [--work DIR]\n"
    "Compiles every C file of GCC's gcc.c-torture/compile and execute with the kit's gcc, as C and as C++,\n"
    "and lists what the kit's checks say of them; --sample N takes every Nth file of each folder.\n";

// One file in one language: the compile with the checks, and without them
// when that one failed.
struct compiled {
  std::string path;
  language as = language::c;
  compileresult with;
  compileresult without;
  bool retried = false;
};

// A judged warning from expected.txt: "<path>:<line> <kind> <judgement>".
struct judgement {
  // cppcheck-suppress unusedStructMember ; printed beside the warning it judges
  std::string reason;
  int line = 0;
  bool seen = false;
};

std::map<std::string, judgement> readjudgements(const std::string &file, std::string &problem) {
  std::map<std::string, judgement> found;
  std::ifstream in(file);
  if (!in) problem = "cannot read " + file;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    std::istringstream words(line);
    std::string place, kind, reason;
    if (!(words >> place) || place[0] == '#') continue;
    words >> kind;
    std::getline(words >> std::ws, reason);
    if (reason.empty()) problem = file + " line " + std::to_string(number) + ": no judgement";
    place += ' ';
    place += kind;
    found[place] = {reason, number, false};
  }
  return found;
}

// The path of a file the compiler named, under the test suite's folder.
std::string undersuite(const std::string &named, const std::string &root) {
  std::string prefix = std::filesystem::absolute(root).lexically_normal().string();
  prefix += '/';
  const std::string path = std::filesystem::path(named).lexically_normal().string();
  return path.rfind(prefix, 0) == 0 ? path.substr(prefix.size()) : path;
}

}  // namespace

int main(int argc, char **argv) {
  const corpusoptions o = parse(std::vector<std::string>(argv + 1, argv + argc));
  if (!o.error.empty()) {
    std::cerr << "velmoracorpus: " << o.error << "\n" << usage;
    return 2;
  }
  std::string problem;
  std::map<std::string, judgement> judged = readjudgements(o.expected, problem);
  const std::vector<std::string> files = corpusfiles(o.testsuite, o.sample);
  if (files.empty()) problem = "no C files under " + o.testsuite + "/gcc.c-torture";
  std::error_code ignored;
  std::filesystem::create_directories(o.work, ignored);
  const std::string plain = gccwithoutchecks(o.kit, o.work + "/kitwithoutchecks");
  if (plain.empty()) problem = "cannot make a copy of " + o.kit + "/bin/gcc without the checks";
  if (!problem.empty()) {
    std::cerr << "velmoracorpus: " << problem << "\n";
    return 2;
  }

  std::vector<compiled> all;
  for (const std::string &f : files)
    for (language as : {language::c, language::cplusplus}) all.push_back({f, as, {}, {}, false});
  const int jobs = o.jobs > 0 ? o.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  std::cout << "velmoracorpus: " << files.size() << " files, as C and as C++, at -O3 -mthumb-interwork, " << jobs
            << " at once, with the kit in " << o.kit << std::endl;
  const auto start = std::chrono::steady_clock::now();
  std::atomic<std::size_t> next{0};
  auto work = [&](int number) {
    const std::string folder = o.work + "/job" + std::to_string(number);
    std::filesystem::create_directories(folder, ignored);
    for (std::size_t i = next++; i < all.size(); i = next++) {
      compiled &c = all[i];
      c.with = compilefile(o.kit + "/bin/gcc", o.testsuite, c.path, c.as, folder);
      if (c.with.status != 0) {
        c.without = compilefile(plain, o.testsuite, c.path, c.as, folder);
        c.retried = true;
      }
    }
  };
  std::vector<std::thread> threads;
  threads.reserve(static_cast<std::size_t>(jobs));
  for (int i = 0; i < jobs; ++i) threads.emplace_back(work, i);
  for (std::thread &t : threads) t.join();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  // The figures, by language.
  struct figures {
    int files = 0, compiled = 0, failbothways = 0, broken = 0, crashwith = 0, crashwithout = 0, timedout = 0;
    std::map<warningkind, int> warnings;
  } by[2];
  // Each warning once, with the languages it came in.
  std::map<std::string, std::pair<checkwarning, std::set<std::string>>> warnings;
  std::vector<std::string> brokenlist;
  for (const compiled &c : all) {
    figures &f = by[c.as == language::c ? 0 : 1];
    const char *lang = c.as == language::c ? "C" : "C++";
    ++f.files;
    if (c.with.status == 0) ++f.compiled;
    if (compiletimedout(c.with.status)) ++f.timedout;
    if (c.retried && c.without.status != 0) ++f.failbothways;
    if (c.retried && c.without.status == 0) {
      ++f.broken;
      brokenlist.push_back(c.path + " (" + lang + "): " + c.with.output.substr(0, 400));
    }
    if (compilercrashed(c.with.output, c.with.status)) ++f.crashwith;
    if (c.retried && compilercrashed(c.without.output, c.without.status)) ++f.crashwithout;
    for (checkwarning w : checkwarnings(c.with.output)) {
      ++f.warnings[w.kind];
      w.file = undersuite(w.file, o.testsuite);
      const std::string key = w.file + ":" + std::to_string(w.line) + " " + kindword(w.kind);
      auto &entry = warnings[key];
      entry.first = w;
      entry.second.insert(lang);
    }
  }

  std::cout << "\n" << std::string(28, ' ') << "      C     C++\n";
  auto row = [&](const char *what, int figures::*field) {
    std::printf("  %-26s %7d %7d\n", what, by[0].*field, by[1].*field);
  };
  std::cout << std::flush;
  row("files", &figures::files);
  row("compiled", &figures::compiled);
  row("not compiled, checks or not", &figures::failbothways);
  row("  of those, out of time", &figures::timedout);
  row("broken by the checks", &figures::broken);
  row("compiler crashes, checks", &figures::crashwith);
  row("compiler crashes, no checks", &figures::crashwithout);
  for (warningkind k : allkinds())
    std::printf("  %-26s %7d %7d\n", ("warnings: " + kindword(k)).c_str(), by[0].warnings[k], by[1].warnings[k]);
  std::fflush(stdout);

  int unjudged = 0, gone = 0;
  std::set<std::string> compiledpaths(files.begin(), files.end());
  if (!warnings.empty()) std::cout << "\nthe checks' warnings:\n";
  for (const auto &[key, entry] : warnings) {
    std::string langs;
    for (const std::string &l : entry.second) langs += (langs.empty() ? "" : ", ") + l;
    std::cout << "  " << key << " [" << langs << "]: " << entry.first.text << "\n";
    auto j = judged.find(key);
    if (j == judged.end()) {
      ++unjudged;
      std::cout << "      not judged in " << o.expected << "\n";
    } else {
      j->second.seen = true;
      std::cout << "      judged: " << j->second.reason << "\n";
    }
  }
  for (const auto &[key, j] : judged) {
    const std::string path = key.substr(0, key.find(':'));
    if (!j.seen && compiledpaths.count(path)) {
      ++gone;
      std::cout << "  no longer warned, yet " << o.expected << " line " << j.line << " judges it: " << key << "\n";
    }
  }
  for (const std::string &b : brokenlist) std::cout << "  broken by the checks: " << b << "\n";
  const int broken = by[0].broken + by[1].broken;
  std::cout << "\n" << broken << " compiles broken by the checks, " << unjudged << " warnings not judged, " << gone
            << " judged but gone\ntime: " << static_cast<long>(seconds) << " s\n";
  std::filesystem::remove_all(o.work, ignored);
  return broken > 0 || unjudged > 0 || gone > 0 ? 1 : 0;
}
