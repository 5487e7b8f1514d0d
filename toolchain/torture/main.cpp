// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// velmoratorture: GCC's own run-time test suites (gcc.c-torture/execute,
// gcc.dg/torture, g++.dg/torture) built with the kit at the tool's options
// and booted in mGBA; prints per suite what passed, was skipped and did
// not pass, and exits 1 when a non-pass is not explained in expected.txt.
#include "expected.h"
#include "options.h"
#include "plan.h"
#include "report.h"
#include "runtest.h"
#include "suites.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <thread>

namespace {

// The build's own paths, from CMake.
tortureoptions builddefaults() {
  tortureoptions o;
  o.kit = TORTURE_KIT;
  o.testsuite = TORTURE_TESTSUITE;
  o.harness = TORTURE_HARNESS;
  o.expected = TORTURE_EXPECTED;
  o.work = TORTURE_WORK;
  return o;
}

// The run tests the options choose, in suite order.
std::vector<testcase> choosetests(const tortureoptions &o) {
  std::vector<testcase> chosen;
  for (const suite &s : suites()) {
    std::vector<testcase> tests = findtests(o.testsuite, s);
    // Sampling comes before the name filter, so with both options the names choose among the
    // sampled tests only.
    if (o.sample > 0) tests = sampletests(tests, o.sample, {"gcc.c-torture/execute/pr78622.c"});
    for (const testcase &t : tests) {
      bool wanted = o.only.empty();
      for (const std::string &part : o.only) wanted = wanted || t.id.find(part) != std::string::npos;
      if (wanted) chosen.push_back(t);
    }
  }
  return chosen;
}

// Runs one planned test in its own folder under work; the folder stays
// for a test that did not pass (or with keep).
testresult runone(const testrecord &r, const buildsetup &setup, const tortureoptions &o) {
  // A test the plan rules out is never built and gets no folder; only the detail is filled in, the
  // outcome stays the type's default.
  if (!r.plan.skipped.empty()) {
    testresult skipped;
    skipped.detail = r.plan.skipped;
    return skipped;
  }
  // The id is the test's path under the testsuite, so each test has a folder of its own and the
  // threads do not write into each other's. What an earlier run left is removed first, so that old
  // files cannot mix with new ones.
  const std::filesystem::path folder = std::filesystem::path(o.work) / r.test->id;
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  std::filesystem::create_directories(folder, ignored);
  testresult result = runtest(r.plan, setup, folder.string());
  if (!o.keep && (result.what == outcome::passed || result.what == outcome::skipped))
    std::filesystem::remove_all(folder, ignored);
  return result;
}

// Runs the records' tests on jobs threads, telling progress on standard error.
void runall(std::vector<testrecord> &records, const buildsetup &setup, const tortureoptions &o, int jobs) {
  // Each thread draws indices from next, and the atomic increment gives an index to one thread
  // only. That is why records needs no lock: a thread touches just the element it drew, and the
  // vector must not be resized meanwhile.
  std::atomic<std::size_t> next{0};
  std::atomic<std::size_t> done{0};
  std::mutex telling;
  auto work = [&]() {
    for (std::size_t i = next++; i < records.size(); i = next++) {
      records[i].result = runone(records[i], setup, o);
      const std::size_t finished = ++done;
      const testresult &r = records[i].result;
      const bool failed = r.what != outcome::passed && r.what != outcome::skipped;
      // Every failure is told, and otherwise each hundredth test and the last: 250 passing tests
      // give lines at 100, 200 and 250.
      if (failed || finished % 100 == 0 || finished == records.size()) {
        // A progress line takes several writes; the lock keeps two threads from mixing theirs.
        std::lock_guard<std::mutex> lock(telling);
        std::cerr << "[" << finished << "/" << records.size() << "]";
        if (failed) std::cerr << " " << outcomeword(r.what) << " " << records[i].test->id;
        std::cerr << "\n";
      }
    }
  };
  std::vector<std::thread> threads;
  threads.reserve(static_cast<std::size_t>(jobs));
  for (int i = 0; i < jobs; ++i) threads.emplace_back(work);
  // The threads hold references to this function's locals, so all must end before it returns; main
  // reads the results only after that.
  for (std::thread &t : threads) t.join();
}

}  // namespace

int main(int argc, char **argv) {
  tortureoptions o = parseoptions(std::vector<std::string>(argv + 1, argv + argc), builddefaults());
  // Help is looked at before the error, so a command line with --help before a faulty option
  // prints the usage and exits 0.
  if (o.help) {
    std::cout << usage();
    return 0;
  }
  if (!o.error.empty()) {
    std::cerr << "velmoratorture: " << o.error << "\n" << usage();
    return 2;
  }
  if (!std::filesystem::is_directory(o.testsuite + "/gcc.c-torture/execute")) {
    std::cerr << "velmoratorture: no GCC test suite in " << o.testsuite
              << " (the build extracts it from Debian's gcc-arm-none-eabi-source)\n";
    return 2;
  }
  std::ifstream expectedfile(o.expected);
  if (!expectedfile) {
    std::cerr << "velmoratorture: cannot read " << o.expected << "\n";
    return 2;
  }
  std::ostringstream expectedtext;
  expectedtext << expectedfile.rdbuf();
  std::vector<std::string> problems;
  const std::vector<expectation> expected = readexpected(expectedtext.str(), problems);
  for (const std::string &p : problems) std::cerr << "velmoratorture: " << o.expected << ", " << p << "\n";
  // All problems are printed before giving up, so one run shows every line to mend. Status 2 means
  // that no test was run, 1 that the results differ from the explanations.
  if (!problems.empty()) return 2;

  // --flags takes the place of -O3 alone: "-O0 -g" gives -O0 -g -mthumb-interwork.
  std::vector<std::string> tortureflags = o.optimise.empty() ? std::vector<std::string>{"-O3"} : o.optimise;
  tortureflags.push_back("-mthumb-interwork");
  const std::vector<testcase> tests = choosetests(o);
  std::vector<testrecord> records(tests.size());
  for (std::size_t i = 0; i < tests.size(); ++i) {
    // The record points into tests, which must therefore stay unchanged and alive until the report
    // is written.
    records[i].test = &tests[i];
    records[i].plan = plantest(tests[i], tortureflags);
  }
  // hardware_concurrency may return 0 when the number is not known; at least one thread is needed
  // to run anything.
  const int jobs = o.jobs > 0 ? o.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  std::string flagstext;
  for (const std::string &f : tortureflags) flagstext += (flagstext.empty() ? "" : " ") + f;
  std::cout << "velmoratorture: " << tests.size() << " tests at " << flagstext << ", " << jobs
            << " at once, with the kit in " << o.kit << std::endl;

  buildsetup setup;
  setup.kit = o.kit;
  setup.harness = o.harness;
  setup.root = o.testsuite;
  setup.frames = o.frames;
  const auto start = std::chrono::steady_clock::now();
  runall(records, setup, o, jobs);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const verdict v = writereport(std::cout, records, expected);
  std::cout << "\ntime: " << static_cast<long>(seconds) << " s\n";
  // An explained test that now passes also fails the run, which keeps expected.txt from holding
  // stale entries.
  return v.unexplained > 0 || v.nowpassing > 0 ? 1 : 0;
}
