// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// The kit's runtime at work, in programs built with the kit and run in mGBA
// over junk-filled working RAM: the bounded heap, standard C++,
// thread-local storage with errno, memcpy, memset and division
// (programs/heap.cpp, cplusplus.cpp, threadlocal.cpp, routines.cpp, each
// check a white square), and the ways a program ends
// (programs/ending.cpp); the ways it stops are stop_test's.
#include "gbaprogram.h"

#include <gtest/gtest.h>

#include <fnmatch.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

const std::vector<const char *> threadlocalchecks = {
    "errno set by strtol reads back ERANGE", "errno kept by a call that succeeds",
    "an initialised thread_local holds its value", "a thread_local array is zero",
    "thread_local variables hold what is written", "a static constructor saw them set up",
    "initial-exec, global-dynamic and local-dynamic variables"};

const std::vector<const char *> routinechecks = {
    "memcpy, every alignment and length, guards untouched", "memmove overlapping both ways",
    "memset, every alignment and length, guards untouched", "the ARM EABI's names",
    "unsigned division of the edge table", "signed division of the edge table, INT_MIN / -1",
    "4,000 pseudo-random divisions", "division by zero reaches __aeabi_idiv0 with libgcc's values",
    "the routines run from IWRAM (from ROM with __gba_rom_routines)"};

const checkprogram programs[] = {
    {"heap",
     "heap.cpp",
     {"malloc of more than EWRAM fails with ENOMEM", "malloc of 1 MiB fails with ENOMEM",
      "4 KiB blocks stop at EWRAM's end, all inside it, after filling it", "the blocks do not overlap",
      "freed memory serves again", "new of more than EWRAM throws std::bad_alloc",
      "new (std::nothrow) of more than EWRAM gives null", "a block of 210 KiB, written end to end",
      "realloc grows a block to 205 KiB, keeping its contents"},
     ""},
    {"cplusplus",
     "cplusplus.cpp",
     {"throw and catch a class", "throw and catch an int", "destructors run while unwinding through Thumb code",
      "catch by base class", "the library's own exceptions", "rethrow", "dynamic_cast that succeeds",
      "dynamic_cast that fails (null, std::bad_cast)", "typeid",
      "thrown through a large frame (the long unwinding table)"},
     ""},
    {"thread_local_storage", "threadlocal.cpp", threadlocalchecks, ""},
    {"memory_and_division_routines", "routines.cpp", routinechecks, "", "", true, 600},
    {"memory_and_division_routines_in_rom", "routines.cpp", routinechecks, "", "#define ROM\n", true, 900},
    {"thread_local_storage_with_ewram_data", "threadlocal.cpp", threadlocalchecks, "", "int __gba_ewram_data;\n"},
};

class kitruntime : public ::testing::TestWithParam<checkprogram> {};

TEST_P(kitruntime, works_as_standard_c_and_cplusplus_say) { expectallchecks(GetParam()); }

INSTANTIATE_TEST_SUITE_P(table, kitruntime, ::testing::ValuesIn(programs),
                         [](const auto &p) { return std::string(p.param.name); });

// A way for main to end, and the line it leaves in mGBA's log, as a
// warning (none for status 0), besides the kit's line on how deep the
// stack went. Each runs every step of programs/ending.cpp.
struct endingcase {
  const char *name;
  const char *ending;
  const char *logged;
};

// Shows a case by its name in test output.
void PrintTo(const endingcase &c, std::ostream *os) { *os << c.name; }

const endingcase endingcases[] = {
    {"exit_zero", "exit(0)", nullptr},
    {"exit_with_status", "exit(3)", "The program exited with status 3"},
    {"return_from_main", "return 0", nullptr},
    {"return_status_from_main", "return 5", "The program exited with status 5"},
};

class kitending : public ::testing::TestWithParam<endingcase> {};

TEST_P(kitending, runs_the_standard_steps_and_then_halts) {
  const endingcase &c = GetParam();
  std::string source = std::string("#define ENDING ") + c.ending + "\n" + readfile(PROGRAMS_DIR "/ending.cpp");
  programrun run = runprogramwithkit(source);
  ASSERT_EQ(run.failure, "");
  const char *const steps[] = {"main ran", "atexit handler registered last ran first",
                               "atexit handler registered first ran next", "static destructor ran after them",
                               "C destructor function ran last"};
  int index = 0;
  for (const char *step : steps) EXPECT_TRUE(checkshown(run.boot.frame, index++)) << step;
  EXPECT_TRUE(run.boot.halted) << "the program ends waiting in the BIOS's Halt";
  std::vector<std::string> logged, depth;
  for (const debugline &line : run.boot.debuglines)
    (line.level == stackdepthlevel ? depth : logged).push_back(std::to_string(line.level) + " " + line.text);
  EXPECT_EQ(logged, c.logged ? std::vector<std::string>{std::string("2 ") + c.logged} : std::vector<std::string>{});
  ASSERT_EQ(depth.size(), 1u);
  EXPECT_EQ(fnmatch("4 The stack went * bytes deep, of the * it has.", depth[0].c_str(), 0), 0) << depth[0];
}

INSTANTIATE_TEST_SUITE_P(table, kitending, ::testing::ValuesIn(endingcases),
                         [](const auto &p) { return std::string(p.param.name); });

}  // namespace
