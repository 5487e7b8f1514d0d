// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
#include "report.h"

#include <iomanip>
#include <map>
#include <set>
#include <sstream>

namespace {

// The explanation of a test, or null.
const expectation *explanation(const std::vector<expectation> &expected, const std::string &test) {
  // A linear search where the first entry for a test wins. The pointer leads into the caller's
  // vector, so it holds only while expected stays unchanged.
  for (const expectation &e : expected)
    if (e.test == test) return &e;
  return nullptr;
}

// The test's name within its suite.
std::string shortname(const testrecord &r) { return r.test->id.substr(r.test->owner->name.size() + 1); }

// Text indented for the lines after the first.
std::string indented(const std::string &text, const std::string &indent) {
  std::string out;
  for (char c : text) {
    out += c;
    // The indent follows each newline, so text that ends in a newline ends in a bare indent too.
    if (c == '\n') out += indent;
  }
  return out;
}

// The first lines of a program's output, for a failing run.
std::string firstlines(const std::string &output, int most) {
  std::string out;
  int lines = 0;
  for (char c : output) {
    // Stops before the newline that ends line number most is copied: with most 3, "a\nb\nc\nd"
    // gives "a\nb\nc".
    if (c == '\n' && ++lines == most) break;
    out += c;
  }
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

// Writes one non-pass and whether it is explained; returns whether it is.
bool writenonpass(std::ostream &out, const testrecord &r, const std::vector<expectation> &expected) {
  // 19 columns are the four leading blanks plus the 15 of the outcome word, so the lines below
  // start under the test's name.
  const std::string pad(19, ' ');
  // std::left stays set on the stream after this line. The caller passes a buffer of its own, so
  // the right-aligned counts of the report are not affected.
  out << "    " << std::left << std::setw(15) << outcomeword(r.result.what) << shortname(r) << ": "
      << indented(r.result.detail, pad + "  ") << "\n";
  if (!r.result.output.empty()) out << pad << "output: " << indented(firstlines(r.result.output, 3), pad + "        ") << "\n";
  if (!r.plan.xfail.empty()) out << pad << "GCC expects this run to fail here: " << r.plan.xfail << "\n";
  const expectation *e = explanation(expected, r.test->id);
  // Being listed is not enough, the outcome must match too: a test listed as timeout that now ends
  // in run-failure counts as not explained.
  if (e && e->outcome == outcomeword(r.result.what)) {
    out << pad << "explained: " << e->reason << "\n";
    return true;
  }
  if (e) {
    out << pad << "NOT EXPLAINED: expected.txt line " << e->line << " explains it as " << e->outcome << "\n";
  } else {
    out << pad << "NOT EXPLAINED\n";
  }
  return false;
}

// The counts of one suite, or of all.
struct tally {
  int run = 0, passed = 0, skipped = 0, nonpassed = 0, explained = 0;
};

// Writes the table of one suite; adds to the whole run's counts and verdict.
void writesuite(std::ostream &out, const suite &s, const std::vector<testrecord> &records,
                const std::vector<expectation> &expected, tally &all, verdict &v) {
  tally t;
  std::map<std::string, int> skips;
  std::vector<const testrecord *> toobig, nonpasses;
  for (const testrecord &r : records) {
    // Suites are compared by address, so a record's test must point to the element of suites()
    // itself, not to a copy of it.
    if (r.test->owner != &s) continue;
    ++t.run;
    if (r.result.what == outcome::passed) {
      ++t.passed;
      // A pass that expected.txt still lists counts against the verdict, so stale entries come to
      // light.
      const expectation *e = explanation(expected, r.test->id);
      if (e) {
        out << "  passes now, yet expected.txt line " << e->line << " lists it: " << r.test->id << "\n";
        ++v.nowpassing;
      }
    } else if (r.result.what == outcome::skipped) {
      ++t.skipped;
      // Tests too big for the GBA are listed by name further down; the other skips are only
      // counted by their reason.
      if (r.result.toobig) {
        toobig.push_back(&r);
      } else {
        ++skips[r.result.detail];
      }
    } else {
      nonpasses.push_back(&r);
    }
  }
  // A suite without records prints nothing, and its zero counts would add nothing to the totals.
  if (t.run == 0) return;
  out << "\n" << s.name << ": " << t.run << " run tests\n";
  out << "  passed       " << std::right << std::setw(5) << t.passed << "\n";
  out << "  skipped      " << std::setw(5) << t.skipped << "\n";
  if (!toobig.empty()) {
    out << "    " << std::setw(5) << toobig.size() << "  needs more memory than the GBA has (the link says so):\n";
    for (const testrecord *r : toobig) out << "             " << shortname(*r) << " (" << r->result.detail << ")\n";
  }
  // Turns the map round to sort by count, the largest first. Reasons with equal counts stay in
  // alphabetical order, as a multimap keeps equal keys in the order they were inserted.
  std::multimap<int, std::string, std::greater<>> bycount;
  for (const auto &[reason, count] : skips) bycount.emplace(count, reason);
  for (const auto &[count, reason] : bycount) out << "    " << std::setw(5) << count << "  " << reason << "\n";
  t.nonpassed = static_cast<int>(nonpasses.size());
  // The details go to a buffer first, because the line above them needs the number of explained
  // tests, which is known only once writenonpass has seen each one.
  std::ostringstream lines;
  for (const testrecord *r : nonpasses)
    if (writenonpass(lines, *r, expected)) ++t.explained;
  out << "  not passed   " << std::setw(5) << t.nonpassed << "  (" << t.explained << " explained, "
      << t.nonpassed - t.explained << " not)\n"
      << lines.str();
  // Only the unexplained rest reaches the verdict: 5 not passed with 3 explained adds 2.
  v.unexplained += t.nonpassed - t.explained;
  all.run += t.run;
  all.passed += t.passed;
  all.skipped += t.skipped;
  all.nonpassed += t.nonpassed;
  all.explained += t.explained;
}

}  // namespace

verdict writereport(std::ostream &out, const std::vector<testrecord> &records,
                    const std::vector<expectation> &expected) {
  verdict v;
  tally all;
  for (const suite &s : suites()) writesuite(out, s, records, expected, all, v);
  out << "\nall suites: " << all.run << " run tests, " << all.passed << " passed, " << all.skipped
      << " skipped, " << all.nonpassed << " not passed (" << all.explained << " explained, "
      << all.nonpassed - all.explained << " not)\n";
  // From each unknown thing to the tests that met it. The set counts a test once and keeps the ids
  // sorted, so the example printed below is the first by name.
  std::map<std::string, std::set<std::string>> unknown;
  for (const testrecord &r : records)
    for (const std::string &what : r.plan.unknown) unknown[what].insert(r.test->id);
  if (!unknown.empty()) {
    out << "\nNo table knows these (the tests ran as if the target had them): add them to effectivetargets.cpp,\n"
           "addoptions.cpp or xscripts.cpp\n";
    for (const auto &[what, tests] : unknown) {
      out << "  " << what << ": " << tests.size() << " test" << (tests.size() == 1 ? "" : "s") << ", "
          << *tests.begin() << (tests.size() > 1 ? ", ..." : "") << "\n";
    }
  }
  if (v.unexplained > 0 || v.nowpassing > 0)
    out << "\n" << v.unexplained << " not explained, " << v.nowpassing
        << " listed in expected.txt but passing: expected.txt needs a look\n";
  return v;
}
