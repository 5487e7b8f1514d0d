// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
#include "runtest.h"

#include "process.h"

#include <cstdlib>
#include <regex>
#include <sstream>

namespace {

// The lines of a tool's messages that say what went wrong: errors,
// undefined and doubly defined symbols, overflows; the first few lines
// when none says so. At most a handful.
std::string errorlines(const std::string &output) {
  static const char *const markers[] = {"error", "undefined reference", "multiple definition", "overflowed"};
  std::istringstream lines(output);
  std::string line, picked, first;
  int count = 0, firstcount = 0;
  while (std::getline(lines, line)) {
    // The first three lines are kept as a fallback for output in which no marker turns up.
    if (firstcount < 3) first += (firstcount++ ? "\n" : "") + line;
    // Four picked lines are enough. The compiler driver's closing "collect2: error: ..." only says
    // that the linker failed, and would take the place of a line that says why.
    if (count == 4 || line.rfind("collect2:", 0) == 0) continue;
    for (const char *marker : markers) {
      if (line.find(marker) != std::string::npos) {
        picked += (count++ ? "\n" : "") + line;
        // A line that holds two markers is still picked once.
        break;
      }
    }
  }
  return count ? picked : first;
}

// What the kit's linker script says when the image does not fit; empty when it fits.
std::string overflow(const std::string &output) {
  // When several memories overflow, the first in this order is named. The text becomes the test's
  // detail in the report.
  for (const char *what : {"IWRAM overflowed", "EWRAM overflowed", "ROM overflowed"})
    if (output.find(what) != std::string::npos) return what;
  return "";
}

// Whether the program's output matches a dg-output pattern (a regular
// expression; taken as plain text when it is not one).
bool outputmatches(const std::string &output, const std::string &pattern) {
  try {
    // A search, not a full match: the pattern may fit anywhere in the output.
    return std::regex_search(output, std::regex(pattern));
  } catch (const std::regex_error &) {
    return output.find(pattern) != std::string::npos;
  }
}

}  // namespace

std::string outcomeword(outcome what) {
  // These words are compared with those of the expected file, so changing one here leaves the
  // entries that use it unmatched.
  switch (what) {
    case outcome::passed: return "passed";
    case outcome::skipped: return "skipped";
    case outcome::compileerror: return "compile-error";
    case outcome::linkerror: return "link-error";
    case outcome::runfailure: return "run-failure";
    case outcome::timeout: return "timeout";
  }
  return "";
}

testresult readrun(const bootresult &run, const std::string &outputpattern) {
  testresult result;
  // The boot itself failed, so there are no debug lines worth reading and its error is the detail.
  if (!run.ok) {
    result.what = outcome::runfailure;
    result.detail = run.error;
    return result;
  }
  bool exited = false;
  int status = 0;
  for (const debugline &line : run.debuglines) {
    // The prefix must stand at the start of the line, and the number is read from the fifth
    // character on: "exit 134" gives 134. Should several such lines come, the last one counts.
    if (line.level == 1 && line.text.rfind("exit ", 0) == 0) {
      exited = true;
      status = static_cast<int>(std::strtol(line.text.c_str() + 5, nullptr, 10));
    } else if (line.level == 3) {
      // Each debug line gets a newline back, so output that ends without one, such as "three", is
      // read as "three\n".
      result.output += line.text + "\n";
    }
  }
  if (!exited) {
    // Without an exit line, a halted CPU means the program stopped wrongly, and a running one
    // means it ran out of frames. The seconds are whole: 1800 frames give 30 s, 30 frames give 0
    // s.
    result.what = run.halted ? outcome::runfailure : outcome::timeout;
    result.detail = run.halted ? "halted without an exit status"
                               : "no exit within " + std::to_string(run.frames) + " frames (" +
                                     std::to_string(run.frames / 60) + " s of GBA time)";
    return result;
  }
  if (status != 0) {
    result.what = outcome::runfailure;
    // 134 is 128 plus 6, the number of SIGABRT, the status a shell shows for an aborted program.
    result.detail = "exit " + std::to_string(status) + (status == 134 ? " (abort)" : "");
    return result;
  }
  // The output is compared only after exit 0, so a bad status is reported before a mismatch.
  if (!outputpattern.empty() && !outputmatches(result.output, outputpattern)) {
    result.what = outcome::runfailure;
    result.detail = "exit 0, but the output does not match dg-output \"" + outputpattern + "\"";
    return result;
  }
  result.what = outcome::passed;
  return result;
}

testresult runtest(const testplan &plan, const buildsetup &setup, const std::string &folder) {
  testresult result;
  const std::string gcc = setup.kit + "/bin/gcc";
  std::vector<std::string> link = {gcc, "-marm", "-mthumb-interwork"};
  link.insert(link.end(), plan.linkflags.begin(), plan.linkflags.end());
  link.insert(link.end(), {"-o", "main.elf"});
  for (std::size_t i = 0; i < plan.sources.size(); ++i) {
    const std::string object = i == 0 ? "main.o" : "source" + std::to_string(i) + ".o";
    std::vector<std::string> compile = {gcc, "-c"};
    compile.insert(compile.end(), plan.flags.begin(), plan.flags.end());
    compile.insert(compile.end(), {setup.root + "/" + plan.sources[i], "-o", object});
    commandresult compiled = runcommand(compile, folder);
    if (compiled.status != 0) {
      result.what = outcome::compileerror;
      result.detail = errorlines(compiled.output);
      return result;
    }
    link.push_back(object);
  }
  link.push_back(setup.harness);
  commandresult linked = runcommand(link, folder);
  if (linked.status != 0) {
    // An image that does not fit says nothing about the compiler, so it is a skip with toobig set
    // rather than a link error.
    const std::string full = overflow(linked.output);
    result.what = full.empty() ? outcome::linkerror : outcome::skipped;
    result.toobig = !full.empty();
    result.detail = full.empty() ? errorlines(linked.output) : full;
    return result;
  }
  commandresult copied = runcommand({setup.kit + "/bin/objcopy", "-O", "binary", "main.elf", "main.gba"}, folder);
  if (copied.status != 0) {
    result.what = outcome::linkerror;
    result.detail = "objcopy: " + errorlines(copied.output);
    return result;
  }
  // The factor can only lengthen a run: 30 frames with factor 2 give 60, with factor 0.5 still 30.
  const int frames = static_cast<int>(setup.frames * (plan.timeoutfactor > 1 ? plan.timeoutfactor : 1));
  // Working RAM starts out as junk, so the program sees only what the kit's
  // start-up code put there.
  return readrun(bootuntilhalt(folder + "/main.gba", frames, startingram::junk), plan.output);
}
