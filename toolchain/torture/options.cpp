// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
#include "options.h"

#include "tcllist.h"

#include <cstdlib>

namespace {

// A whole number from 1 to most, or 0 when text is not one.
int count(const std::string &text, long most) {
  // Nine digits at most keep the value below 2^31, so neither strtol nor the cast to int can
  // overflow. Signs and blanks are refused, as only digits may occur; 0 can mean failure because
  // the range starts at 1.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 9) return 0;
  const long value = std::strtol(text.c_str(), nullptr, 10);
  return value >= 1 && value <= most ? static_cast<int>(value) : 0;
}

}  // namespace

tortureoptions parseoptions(const std::vector<std::string> &args, const tortureoptions &defaults) {
  // Starting from the defaults leaves whatever the command line does not mention at the build's
  // own setting.
  tortureoptions o = defaults;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string &arg = args[i];
    if (arg == "-h" || arg == "--help") {
      o.help = true;
      continue;
    }
    if (arg == "--keep") {
      o.keep = true;
      continue;
    }
    // An option that takes a value must be listed here and have a branch below; the last branch
    // has no test of its own and stands for --work.
    const bool takesvalue = arg == "-j" || arg == "--flags" || arg == "--sample" || arg == "--frames" ||
                            arg == "--kit" || arg == "--testsuite" || arg == "--harness" || arg == "--expected" ||
                            arg == "--work";
    if (!takesvalue) {
      if (!arg.empty() && arg[0] == '-') {
        o.error = "unknown option " + arg;
        return o;
      }
      o.only.push_back(arg);
      continue;
    }
    if (i + 1 == args.size()) {
      o.error = arg + " needs a value";
      return o;
    }
    // The next argument is taken as it is, even when it starts with a dash; this is what lets
    // "--flags -O0" work.
    const std::string &value = args[++i];
    if (arg == "-j") {
      // In the options 0 jobs means one per core, but that is only the default: "-j 0" is refused,
      // as is "-j 65".
      o.jobs = count(value, 64);
      if (o.jobs == 0) o.error = "-j takes a number from 1 to 64, not \"" + value + "\"";
    } else if (arg == "--sample") {
      o.sample = count(value, 100000);
      if (o.sample == 0) o.error = "--sample takes a whole number from 1, not \"" + value + "\"";
    } else if (arg == "--frames") {
      o.frames = count(value, 10000000);
      if (o.frames == 0) o.error = "--frames takes a whole number from 1, not \"" + value + "\"";
    } else if (arg == "--flags") {
      // The words replace those of an earlier --flags. If the list ends up empty, main falls back
      // to -O3.
      o.optimise = tclwords(value);
    } else if (arg == "--kit") {
      o.kit = value;
    } else if (arg == "--testsuite") {
      o.testsuite = value;
    } else if (arg == "--harness") {
      o.harness = value;
    } else if (arg == "--expected") {
      o.expected = value;
    } else {
      o.work = value;
    }
    // Reading stops at the first bad value, so the error names that one and later arguments are
    // not looked at.
    if (!o.error.empty()) return o;
  }
  return o;
}

std::string usage() {
  // main prints this on standard output for --help and on standard error after a mistake. The
  // defaults are written out by hand: a change to frames in tortureoptions needs one here too.
  return "usage: velmoratorture [options] [test ...]\n"
         "Builds GCC's run-time torture tests with the kit as the tool does (-O3 -mthumb-interwork),\n"
         "boots each in mGBA and prints per suite what passed, was skipped and did not pass.\n"
         "  -j N             N tests at once (default: one per core)\n"
         "  --flags OPTIONS  OPTIONS in place of -O3, e.g. --flags -O0\n"
         "  --sample N       every Nth test of each suite, and gcc.c-torture/execute/pr78622.c\n"
         "  --frames N       the most frames a test may run (default 36000, 10 minutes of GBA time)\n"
         "  --keep           keep every test's folder, not only those of tests that did not pass\n"
         "  --kit DIR        the kit (default: the build's)\n"
         "  --testsuite DIR  GCC's gcc/testsuite folder (default: the build's extracted copy)\n"
         "  --harness FILE   the harness object (default: the build's)\n"
         "  --expected FILE  the explanations (default: toolchain/torture/expected.txt)\n"
         "  --work DIR       where the tests are built (default: in the build)\n"
         "  test ...         only the tests whose path under gcc/testsuite contains one of these\n"
         "Exits 1 when a test that did not pass is not explained in the expected file, or one\n"
         "explained there passes.\n";
}
