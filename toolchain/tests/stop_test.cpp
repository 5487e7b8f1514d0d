// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// A program that fails at run time says so: each kind of stop, made by
// programs/stops.cpp over a display it has left in disarray, shows its
// text on the stop screen, read back from mGBA's frame with the stop
// screen's own font, and sends the same text to mGBA's log; the program's
// hook, the stack guard, and the ends that are no stop.
#include "gbaprogram.h"

#include "font.h"
#include "stoplayout.h"

#include <gtest/gtest.h>

#include <fnmatch.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// The character of the cell whose top left pixel is at x, y of the frame:
// the glyph its text-coloured pixels make, '?' for none.
char cellat(const picture &frame, unsigned x, unsigned y) {
  unsigned char columns[stopfont::width] = {};
  for (unsigned column = 0; column < stopfont::width; ++column)
    for (unsigned row = 0; row < stopfont::height; ++row)
      if (pixelat(frame, x + column, y + row) == showncolour(stoplayout::text))
        columns[column] = static_cast<unsigned char>(columns[column] | 1u << row);
  for (int glyph = 0; glyph < stopfont::count; ++glyph) {
    bool same = true;
    for (int column = 0; column < stopfont::width; ++column)
      same = same && stopfont::font.columns[glyph][column] == columns[column];
    if (same) return glyph == stopfont::count - 1 ? '\x7F' : static_cast<char>(stopfont::first + glyph);
  }
  return '?';
}

// The line of text whose top is at y, without the spaces after it.
std::string lineat(const picture &frame, int y) {
  using namespace stoplayout;
  std::string line;
  for (int column = 0; column < columns; ++column)
    line += cellat(frame, static_cast<unsigned>(left + column * cellwidth), static_cast<unsigned>(y));
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

// What the stop screen in frame shows: the band's line, then the lines below
// it down to the last with text; empty when the frame is no stop screen (its
// colours are not there).
std::vector<std::string> screentext(const picture &frame) {
  using namespace stoplayout;
  if (pixelat(frame, 0, 0) != showncolour(band) || pixelat(frame, 0, bandheight) != showncolour(background) ||
      pixelat(frame, screenwidth - 1, screenheight - 1) != showncolour(background))
    return {};
  std::vector<std::string> lines = {lineat(frame, titletop)};
  for (int row = 0; row < rows; ++row) lines.push_back(lineat(frame, detailstop + row * cellheight));
  while (lines.size() > 1 && lines.back().empty()) lines.pop_back();
  return lines;
}

// Builds programs/stops.cpp with the kit, to fail in way failure (with the
// #define lines of more, such as a hook), and boots it.
programrun runstops(int failure, const std::string &more = "") {
  return runprogramwithkit("#define FAILURE " + std::to_string(failure) + "\n" + more +
                           readfile(PROGRAMS_DIR "/stops.cpp"));
}

// The lines of mGBA's log at level.
std::vector<std::string> loglines(const programrun &run, int level) {
  std::vector<std::string> lines;
  for (const debugline &line : run.boot.debuglines)
    if (line.level == level) lines.push_back(line.text);
  return lines;
}

// Whether text matches expected, in which ? stands for any character and
// * for any run of them (for the numbers that depend on the program's
// layout).
bool matches(const std::string &text, const std::string &expected) {
  return fnmatch(expected.c_str(), text.c_str(), 0) == 0;
}

// Expects lines to match expected, line by line.
void expectlines(const std::vector<std::string> &lines, const std::vector<std::string> &expected, const char *where) {
  ASSERT_EQ(lines.size(), expected.size()) << where << ": " << ::testing::PrintToString(lines);
  for (std::size_t i = 0; i < lines.size(); ++i)
    EXPECT_TRUE(matches(lines[i], expected[i])) << where << " line " << i << ": " << lines[i] << "\nexpected "
                                                << expected[i];
}

// A way for programs/stops.cpp to fail, what the stop screen must show
// and what the log must hold as errors (the title, then a line for each
// line of the details).
struct stopcase {
  const char *name;
  int failure;
  std::vector<std::string> screen;
  std::vector<std::string> log;
};

// Shows a case by its name in test output.
void PrintTo(const stopcase &c, std::ostream *os) { *os << c.name; }

const stopcase stopcases[] = {
    {"failed_assert",
     1,
     {"Assertion failed", "Expression: three == 3", "File: main.cpp, line *", "Function: int main()"},
     {"Assertion failed", "Expression: three == 3", "File: main.cpp, line *", "Function: int main()"}},
    {"abort", 2, {"Program aborted", "abort() was called."}, {"Program aborted", "abort() was called."}},
    {"uncaught_exception",
     3,
     {"Uncaught exception", "Type: std::runtime_error", "what(): the sensor on port 2 did not", "answer"},
     {"Uncaught exception", "Type: std::runtime_error", "what(): the sensor on port 2 did not answer"}},
    {"uncaught_bad_alloc",
     4,
     {"Uncaught exception", "Type: std::bad_alloc", "what(): std::bad_alloc"},
     {"Uncaught exception", "Type: std::bad_alloc", "what(): std::bad_alloc"}},
    {"pure_virtual_call",
     5,
     {"Pure virtual function called", "A pure virtual function was called:", "from a constructor or destructor of its",
      "class, or through an object already", "destroyed."},
     {"Pure virtual function called",
      "A pure virtual function was called: from a constructor or destructor of its class, or through an object "
      "already destroyed."}},
    {"terminate_without_exception",
     6,
     {"std::terminate() called", "No exception was in flight."},
     {"std::terminate() called", "No exception was in flight."}},
};

class stopscreen : public ::testing::TestWithParam<stopcase> {};

TEST_P(stopscreen, shows_what_happened_and_logs_it) {
  const stopcase &c = GetParam();
  programrun run = runstops(c.failure);
  ASSERT_EQ(run.failure, "");
  EXPECT_TRUE(run.boot.halted) << "the program ends halted, as after exit";
  expectlines(screentext(run.boot.frame), c.screen, "screen");
  expectlines(loglines(run, 1), c.log, "log");
  EXPECT_EQ(run.boot.debuglines.size(), c.log.size()) << "nothing else in the log";
}

INSTANTIATE_TEST_SUITE_P(table, stopscreen, ::testing::ValuesIn(stopcases),
                         [](const auto &p) { return std::string(p.param.name); });

// A stack that grows past its end, and the line of the log that says how:
// whatever its frames write, and whether or not interrupts come.
struct overflowcase {
  const char *name;
  std::string defines;
  const char *how;
};

void PrintTo(const overflowcase &c, std::ostream *os) { *os << c.name; }

const char *const framecheck = "A frame of 26? bytes (checked at 0x08*) would pass the stack's end.";
const overflowcase overflowcases[] = {
    {"frames_writing_all_of_an_array", "#define FAILURE 8\n#define WRITES 2\n", framecheck},
    {"frames_writing_one_byte_of_an_array", "#define FAILURE 8\n#define WRITES 1\n", framecheck},
    {"frames_writing_none_of_an_array", "#define FAILURE 8\n#define WRITES 0\n", framecheck},
    {"frames_writing_all_with_interrupts", "#define FAILURE 8\n#define WRITES 2\n#define INTERRUPTS 1\n", framecheck},
    {"frames_writing_one_byte_with_interrupts", "#define FAILURE 8\n#define WRITES 1\n#define INTERRUPTS 1\n",
     framecheck},
    {"frames_writing_none_with_interrupts", "#define FAILURE 8\n#define WRITES 0\n#define INTERRUPTS 1\n",
     framecheck},
    {"small_frames_found_deep_at_an_interrupt", "#define FAILURE 10\n",
     "At an interrupt the stack pointer was 0x0300????, * bytes past the stack's end."},
    {"small_frames_back_from_the_guard_at_an_interrupt", "#define FAILURE 12\n",
     "At an interrupt the guard below the stack, at 0x0300????, was found written."},
    {"small_frames_back_from_the_guard_at_the_end", "#define FAILURE 13\n",
     "At the program's end the guard below the stack, at 0x0300????, was found written."},
};

class stackoverflow : public ::testing::TestWithParam<overflowcase> {};

TEST_P(stackoverflow, stops_with_how_and_what_the_link_found) {
  const overflowcase &c = GetParam();
  programrun run = runprogramwithkit(c.defines + readfile(PROGRAMS_DIR "/stops.cpp"));
  ASSERT_EQ(run.failure, "");
  EXPECT_TRUE(run.boot.halted);
  const std::vector<std::string> logged = loglines(run, 1);
  expectlines(logged,
              {"Stack overflow", c.how,
               "The stack has 1???? bytes, from 0x03007F00 down to 0x0300????; it went 1???? bytes deep.",
               "No call chain over * bytes was found; recursion in *"},
              "log");
  // The screen shows the same text, wrapped.
  const std::vector<std::string> screen = screentext(run.boot.frame);
  ASSERT_FALSE(screen.empty()) << "no stop screen";
  EXPECT_EQ(screen[0], "Stack overflow");
  std::string shown, sent;
  for (std::size_t i = 1; i < screen.size(); ++i) shown += (i > 1 ? " " : "") + screen[i];
  for (std::size_t i = 1; i < logged.size(); ++i) sent += (i > 1 ? " " : "") + logged[i];
  EXPECT_EQ(shown, sent);
}

INSTANTIATE_TEST_SUITE_P(table, stackoverflow, ::testing::ValuesIn(overflowcases),
                         [](const auto &p) { return std::string(p.param.name); });

// The picture in the kit's manual (doc/kit.md) is what a failed assert shows.
TEST(stopscreen, failed_assert_looks_as_the_readme_shows) {
  programrun run = runstops(1);
  ASSERT_EQ(run.failure, "");
  picture expected;
  std::string error;
  ASSERT_TRUE(readpng(STOP_PNG, expected, error)) << error;
  EXPECT_EQ(differentpixels(run.boot.frame, expected), 0ul)
      << "the stop screen has changed: if on purpose, save the frame as " STOP_PNG " (romshot --png)";
}

TEST(stopscreen, failed_assert_in_c_names_the_function_as_c_does) {
  programrun run = runcprogramwithkit("#include <assert.h>\nvolatile int three = 4;\n"
                                      "int main(void) {\n  assert(three == 3);\n  return 0;\n}\n");
  ASSERT_EQ(run.failure, "");
  const std::vector<std::string> expected = {"Assertion failed", "Expression: three == 3", "File: main.c, line 4",
                                             "Function: main"};
  expectlines(screentext(run.boot.frame), expected, "screen");
  expectlines(loglines(run, 1), expected, "log");
}

TEST(stopscreen, text_that_does_not_fit_ends_in_dots_on_screen_and_is_whole_in_the_log) {
  programrun run = runstops(7);
  ASSERT_EQ(run.failure, "");
  const std::vector<std::string> screen = screentext(run.boot.frame);
  ASSERT_EQ(screen.size(), static_cast<std::size_t>(1 + stoplayout::rows));
  EXPECT_EQ(screen[2], "what(): word0 word1 word2 word3 word4");
  EXPECT_EQ(screen[3], "word5 word6 word7 word8 word9 word10");
  EXPECT_LE(screen.back().size(), static_cast<std::size_t>(stoplayout::columns));
  EXPECT_EQ(screen.back().substr(screen.back().size() - 3), "...");
  for (const std::string &line : screen) EXPECT_LE(line.size(), static_cast<std::size_t>(stoplayout::columns));
  // The log holds as much as the stop's text does, 511 bytes, in lines of
  // at most 255; it too ends in "..." when that is not all.
  const std::vector<std::string> logged = loglines(run, 1);
  ASSERT_EQ(logged.size(), 4u);
  EXPECT_EQ(logged[1], "Type: std::runtime_error");
  EXPECT_EQ(logged[2].substr(0, 30), "what(): word0 word1 word2 word");
  EXPECT_EQ(logged[2].size(), 255u);
  EXPECT_EQ(logged[1].size() + 1 + logged[2].size() + logged[3].size(), 511u);
  EXPECT_EQ(logged[3].substr(logged[3].size() - 3), "...");
}

TEST(stopscreen, hook_gets_the_stop_first_and_the_screen_follows_when_it_returns) {
  programrun run = runstops(2, "#define HOOK 1\n");
  ASSERT_EQ(run.failure, "");
  const std::vector<std::string> hook = loglines(run, 2);
  ASSERT_EQ(hook.size(), 1u);
  EXPECT_EQ(hook[0], "hook 2 Program aborted|abort() was called.");
  EXPECT_EQ(run.boot.debuglines.front().text, hook[0]) << "the hook runs before the screen and the log";
  expectlines(screentext(run.boot.frame), {"Program aborted", "abort() was called."}, "screen");
}

TEST(stopscreen, hook_that_keeps_the_stop_shows_its_own_screen) {
  programrun run = runstops(2, "#define HOOK 2\n");
  ASSERT_EQ(run.failure, "");
  EXPECT_EQ(loglines(run, 2), std::vector<std::string>{"hook 2 Program aborted|abort() was called."});
  EXPECT_TRUE(loglines(run, 1).empty()) << "the kit's stop never came";
  EXPECT_EQ(pixelat(run.boot.frame, 120, 80), showncolour(31 << 10)) << "the hook's blue screen";
}

// Ends that are no stop keep the program's last picture.
struct endcase {
  const char *name;
  int failure;
  std::vector<std::string> warnings;
};

void PrintTo(const endcase &c, std::ostream *os) { *os << c.name; }

const endcase endcases[] = {
    {"deep_recursion_that_fits", 9, {}},
    {"exit_with_a_status", 11, {"The program exited with status 3"}},
};

class programend : public ::testing::TestWithParam<endcase> {};

TEST_P(programend, keeps_the_picture_and_is_no_stop) {
  const endcase &c = GetParam();
  programrun run = runstops(c.failure);
  ASSERT_EQ(run.failure, "");
  EXPECT_TRUE(run.boot.halted);
  EXPECT_TRUE(screentext(run.boot.frame).empty()) << "a stop screen";
  EXPECT_EQ(pixelat(run.boot.frame, 120, 80), showncolour(31 << 5)) << "the program's green screen";
  EXPECT_TRUE(loglines(run, 1).empty());
  EXPECT_EQ(loglines(run, 2), c.warnings);
}

INSTANTIATE_TEST_SUITE_P(table, programend, ::testing::ValuesIn(endcases),
                         [](const auto &p) { return std::string(p.param.name); });

}  // namespace
