// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// The kit's C library at work in programs built with the kit and run in
// mGBA until they end: C99's formatted input and output and string
// conversions against the host's C library (programs/cformats.h), the
// standard streams reaching the program's _write and _read, in C and C++,
// or mGBA's log without a _write (programs/streams.cpp), and a failed
// assert after them.
#include "gbaprogram.h"

#include "cformats.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// The lines the host's C library makes of each case.
std::map<std::string, std::string> hostlines;

// Keeps one case's line from the host.
void keeponhost(const char *name, const char *text) { hostlines[name] = text; }

// Cases whose types differ in size on the GBA and the host (long is 32
// bits on the GBA, 64 on the host): what the GBA must give instead.
const std::map<std::string, std::string> gbaonly = {
    {"strtol_above_range", "2147483647|11|ERANGE"},
    {"strtoul_negative", "4294967295|2|-"},
};

// Where the kit's C library, picolibc 1.8 as Debian 12 builds it, differs
// from C99 and the host: what the GBA gives, and why. A change in picolibc
// that mends one shows here as a failure, and the entry goes.
struct difference {
  const char *gives;
  const char *why;
};
const std::map<std::string, difference> picolibcdiffers = {
    {"count_written_n",
     {"abc%n|-1", "%n is left out of picolibc's printf (a build option, off): printed as it stands, nothing stored"}},
    {"wide_string", {"[w][    a]|10", "%ls prints only the wide string's first character"}},
    {"fixed_rounding_a_half", {"[1][-1]|7", "%.0f rounds 0.5 away from zero (1.5, 2.5, 3.5 round to even)"}},
    {"precision_past_17_digits",
     {"[0.1][0.10000000000000000000]|29",
      "digits past the shortest that reads back the same are zeros, which C99 allows but does not recommend"}},
    {"scan_a_conversion", {"0|0x0p+0|0x0p+0", "scanf has no %a conversion (%f, %e and %g take hexadecimal input)"}},
    {"strtod_nan_with_payload", {"1|3", "strtod takes \"nan\" but not the \"(n-char-sequence)\" after it"}},
};

TEST(clibrary, formats_and_converts_as_c99_says) {
  hostlines.clear();
  cformats::allcases(keeponhost);
  for (const auto &[name, line] : gbaonly) hostlines[name] = line;
  for (const auto &[name, differs] : picolibcdiffers) {
    EXPECT_NE(hostlines[name], differs.gives) << name << ": the host gives it too, so it is no difference";
    hostlines[name] = differs.gives;
  }

  programrun run = runprogramtohalt(readfile(PROGRAMS_DIR "/cformats.cpp"));
  ASSERT_EQ(run.failure, "");
  EXPECT_TRUE(run.boot.halted) << "the program did not end";
  std::map<std::string, std::string> gbalines;
  for (const std::string &line : outputlines(run)) {
    ASSERT_EQ(line.rfind("1:", 0), 0u) << line;
    std::size_t equals = line.find('=');
    ASSERT_NE(equals, std::string::npos) << line;
    gbalines[line.substr(2, equals - 2)] = line.substr(equals + 1);
  }
  EXPECT_GE(hostlines.size(), 45u);
  for (const auto &[name, expected] : hostlines) {
    auto found = gbalines.find(name);
    if (found == gbalines.end()) {
      ADD_FAILURE() << name << ": no line from the GBA";
      continue;
    }
    EXPECT_EQ(found->second, expected) << name;
  }
  EXPECT_EQ(gbalines.size(), hostlines.size());
}

// What programs/streams.cpp writes, in order, up to its ending.
const std::vector<std::string> streamlines = {
    "1:printf 1 two",
    "1:puts",
    "2:stderr as it comes",
    "2:stderr first",
    "1:held until the line ends",
    "1:cout 1.5 42",
    "2:cerr -7",
    "1:read 42 gba",
    "1:flushed by fflush(NULL)",
    "2:after it",
    "1:unbuffered ",
    "2:stderr after it",
    "1:stdout",
};

TEST(clibrary, standard_streams_reach_write_in_order_and_exit_writes_out_the_rest) {
  programrun run = runprogramtohalt(readfile(PROGRAMS_DIR "/streams.cpp"));
  ASSERT_EQ(run.failure, "");
  EXPECT_TRUE(run.boot.halted) << "the program did not end";
  std::vector<std::string> expected = streamlines;
  expected.push_back("1:kept until exit");
  EXPECT_EQ(outputlines(run), expected);
}

TEST(clibrary, without_write_the_same_lines_reach_mgbas_log) {
  programrun run = runprogramtohalt("#define NOWRITE\n" + readfile(PROGRAMS_DIR "/streams.cpp"));
  ASSERT_EQ(run.failure, "");
  EXPECT_TRUE(run.boot.halted) << "the program did not end";
  // Standard output at level 3 (info), standard error at 2 (warning).
  std::vector<std::string> lines;
  for (const debugline &line : run.boot.debuglines)
    if (line.level != stackdepthlevel)
      lines.push_back((line.level == 3 ? "1:" : line.level == 2 ? "2:" : "level " + std::to_string(line.level) + ":") +
                      line.text);
  std::vector<std::string> expected = streamlines;
  expected.push_back("1:kept until exit");
  EXPECT_EQ(lines, expected);
}

TEST(clibrary, failed_assert_stops_after_what_the_streams_wrote) {
  programrun run = runprogramtohalt("#define ASSERTION\n" + readfile(PROGRAMS_DIR "/streams.cpp"));
  ASSERT_EQ(run.failure, "");
  EXPECT_TRUE(run.boot.halted) << "the program did not stop";
  std::vector<std::string> lines = outputlines(run);
  ASSERT_EQ(lines.size(), streamlines.size() + 4) << "the stop's four lines after the streams'";
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(streamlines.size())),
            streamlines);
  EXPECT_EQ(lines[streamlines.size()], "Assertion failed");
  EXPECT_EQ(lines[streamlines.size() + 1], "Expression: strlen(\"four\") == 5");
  EXPECT_EQ(run.boot.debuglines.back().level, 1) << "the stop's lines are errors";
}

}  // namespace
