// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// The start-up and link conventions of DevKit Advance that the kit keeps,
// in our programs built with the kit and run in mGBA over junk-filled
// working RAM (programs/*.cpp; each check a white square): the entry
// AgbMain, the interrupt vector and IntrTable, far calls, overlays,
// .cartrom, the link switches (also set in .devkitadv.config), the stack
// words, the IWRAM left to a program, appended data and the image's footer,
// _set_heap; and multiboot images, booted both ways.
#include "gbaprogram.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The three agbmain rows share this list and differ only in the value of ENTRY, so "main did not
// run" has to hold in agbmain_and_main as well.
const std::vector<const char *> entrychecks = {"AgbMain ran", "main did not run",
                                               "data copied and constructors run before AgbMain",
                                               "AgbMain's return ran exit's handlers"};
// Shared by HANDLER 1, 2 and 3. Only the first of these rows also defines OWNSTACKS, so the two
// stack checks must hold with and without it.
const std::vector<const char *> interruptchecks = {"the vector holds the handler", "main runs on the program's stack",
                                                   "the handler counted ten VBlanks",
                                                   "the handler ran on the IRQ stack"};

// One list serves both ways of setting the switch, so a setting that works in the program but not
// in .devkitadv.config fails its own row.
const std::vector<const char *> ewramdatachecks = {".data in EWRAM", ".bss in EWRAM", "after .ewram, before the heap",
                                                   ".iwram stays in IWRAM", ".sbss in EWRAM"};
const std::vector<const char *> iwramheapchecks = {"malloc gives IWRAM past the sections",
                                                   "blocks stop below the stack's 1 KiB", "too large: null and ENOMEM",
                                                   "the stack keeps its 1 KiB"};
// The last check needs ee.dat to have contents, so each row using this list passes "KWTD". The
// multiboot table reuses it for the same source built with MULTIBOOT.
const std::vector<const char *> appendedchecks = {
    ".appended data reads back in the image", "between __appended_start and __appended_end, run where loaded",
    "the footer's words", "0xE0 holds the footer's address", "the image ends at __load_stop_appended",
    "ee.dat at the image's end"};

// Rows naming the same source file build variants of it, picked by the #define text; each such
// text ends in a newline so that the source starts on its own line. In the last row 31488 bytes
// plus the stack's 1024 make 32512, which leaves 256 of IWRAM's 32768 bytes.
const checkprogram programs[] = {
    {"agbmain", "entry.cpp", entrychecks, "", "#define ENTRY 1\n", true},
    {"agbmain_cplusplus", "entry.cpp", entrychecks, "", "#define ENTRY 2\n", true},
    {"agbmain_and_main", "entry.cpp", entrychecks, "", "#define ENTRY 3\n", true},
    {"interrupt_handler_with_own_stacks", "interrupts.cpp", interruptchecks, "",
     "#define HANDLER 1\n#define OWNSTACKS\n"},
    {"interrupt_handler_cplusplus", "interrupts.cpp", interruptchecks, "", "#define HANDLER 2\n"},
    {"vector_set_by_the_program", "interrupts.cpp", interruptchecks, "", "#define HANDLER 3\n"},
    {"intrtable",
     "intrtable.cpp",
     {"the vector holds a dispatcher in IWRAM", "VBlankIntrWait returns after each VBlank handler call",
      "the Thumb timer 0 handler ran", "a null entry's interrupt acknowledged and flagged for the BIOS",
      "handlers run in system mode on the program's stack"},
     ""},
    {"farcalls",
     "farcall.cpp",
     {"__FarFunction to ARM code in IWRAM", "__FarFunction to Thumb code in IWRAM", "__FarProcedure",
      "the callees lie in IWRAM"},
     ""},
    {"overlays",
     "overlays.cpp",
     {"IWRAM overlay 0 in place at start", "IWRAM overlays share one place after .iwram",
      "IWRAM overlay 1 copied by the program", "__iwram_overlay_end past the largest",
      ".data and .bss past the overlay area", "EWRAM overlay 0 in place at start, after .ewram",
      "EWRAM overlay 1 copied by the program", "load copies in ROM one after another"},
     ""},
    {"cartrom",
     "cartrom.cpp",
     {".cartrom data reads", ".cartrom code runs", "between __cartrom_start and __cartrom_end"},
     ""},
    {"gba_ewram_data", "ewramdata.cpp", ewramdatachecks, ""},
    {"gba_ewram_data_in_devkitadv_config", "ewramdata.cpp", ewramdatachecks, "", "#define SWITCHES_IN_CONFIG\n"},
    {"gba_iwram_heap", "iwramheap.cpp", iwramheapchecks, ""},
    {"gba_iwram_heap_in_devkitadv_config", "iwramheap.cpp", iwramheapchecks, "", "#define SWITCHES_IN_CONFIG\n"},
    {"appended_data_and_footer", "appended.cpp", appendedchecks, "KWTD"},
    {"set_heap",
     "setheap.cpp",
     {"a block in the first range", "a block past the range refused: null and ENOMEM", "a block in the second range",
      "earlier blocks keep their contents", "new takes from the moved heap",
      "a move below what malloc took serves; too large: null and ENOMEM"},
     ""},
    {"largest_iwram_array",
     "iwramarray.cpp",
     {"in IWRAM below the stack's 1 KiB", "zeroed", "holds what is written"},
     "",
     "#define ARRAYSIZE 31488\n"},
};

// Holds no state: a row is all that a test gets, so rows can run alone or in any order.
class kitconventions : public ::testing::TestWithParam<checkprogram> {};

TEST_P(kitconventions, work_as_in_devkit_advance) { expectallchecks(GetParam()); }

// The row's name becomes the end of the test's name, as in
// table/kitconventions.work_as_in_devkit_advance/farcalls. GoogleTest accepts only letters, digits
// and underscores there, and no name twice.
INSTANTIATE_TEST_SUITE_P(table, kitconventions, ::testing::ValuesIn(programs),
                         [](const auto &p) { return std::string(p.param.name); });

// A multiboot program, how it is started and whether it then sees a cartridge.
struct multibootcase {
  const char *name;
  const char *file;  // in toolchain/tests/programs
  // Put directly in front of the source text, so it must be empty or end in a newline, or it would
  // run into the source's first line.
  std::string prelude;
  // In the order of the program's squares: the position in this list is the index looked up in the
  // frame.
  std::vector<const char *> checks;
  std::string eedat;
  loadas load;
  // What the square after the listed checks must show: true in the rows that load as a cartridge,
  // false in those that load as multiboot. Change it together with load.
  bool cartridge;
};

// Shows a case by its name in test output.
void PrintTo(const multibootcase &c, std::ostream *os) { *os << c.name; }

const std::vector<const char *> multibootchecks = {"runs from EWRAM",
                                                   ".data and .bss in IWRAM",
                                                   ".ewram and .sbss in EWRAM",
                                                   "the heap past the image",
                                                   "EWRAM past the image zeroed",
                                                   "ee.dat at __rom_end"};
// Worded to fit rows with and without IWRAMHEAP: the heap check names no region, because the
// switch decides it.
const std::vector<const char *> multibootdatachecks = {
    "runs from EWRAM", ".data in EWRAM past the image", ".bss past .data", ".ewram in the image, .sbss past .bss",
    "the heap where its switch puts it", "IWRAM holds only .iwram and the kit's routines after it"};
const std::vector<const char *> threadlocalchecks = {
    "errno set by strtol reads back ERANGE", "errno kept by a call that succeeds",
    "an initialised thread_local holds its value", "a thread_local array is zero",
    "thread_local variables hold what is written", "a static constructor saw them set up",
    "initial-exec, global-dynamic and local-dynamic variables"};
// These three strings are joined with + in the table below, so they must stay above it: objects in
// one file are constructed from top to bottom.
const std::string inconfig = "#define SWITCHES_IN_CONFIG\n";
const std::string multiboot = "#define MULTIBOOT\n";
const std::string iwramheap = "#define IWRAMHEAP\n";

// Several programs appear once per way of starting, with the same checks, so a start-up step that
// works in only one of them shows up. The thread_local rows define the switch symbols directly in
// their prelude.
const multibootcase multibootcases[] = {
    {"as_a_multiboot_image", "multiboot.cpp", "", multibootchecks, "KWTB", loadas::multiboot, false},
    {"from_a_cartridge", "multiboot.cpp", "", multibootchecks, "KWTB", loadas::cartridge, true},
    {"switch_in_devkitadv_config", "multiboot.cpp", inconfig, multibootchecks, "KWTB", loadas::multiboot, false},
    {"ewram_data_as_a_multiboot_image", "multibootdata.cpp", "", multibootdatachecks, "", loadas::multiboot, false},
    {"ewram_data_from_a_cartridge", "multibootdata.cpp", "", multibootdatachecks, "", loadas::cartridge, true},
    {"ewram_data_and_iwram_heap", "multibootdata.cpp", iwramheap, multibootdatachecks, "", loadas::multiboot, false},
    {"ewram_data_and_iwram_heap_in_devkitadv_config", "multibootdata.cpp", iwramheap + inconfig,
     multibootdatachecks, "", loadas::cartridge, true},
    {"appended_as_a_multiboot_image", "appended.cpp", multiboot, appendedchecks, "KWTD", loadas::multiboot, false},
    {"appended_from_a_cartridge", "appended.cpp", multiboot, appendedchecks, "KWTD", loadas::cartridge, true},
    {"thread_local_storage_as_a_multiboot_image", "threadlocal.cpp", "int __gba_multiboot;\n", threadlocalchecks, "",
     loadas::multiboot, false},
    {"thread_local_storage_and_ewram_data_as_a_multiboot_image", "threadlocal.cpp",
     "int __gba_multiboot;\nint __gba_ewram_data;\n", threadlocalchecks, "", loadas::multiboot, false},
};

class kitmultiboot : public ::testing::TestWithParam<multibootcase> {};

TEST_P(kitmultiboot, runs_from_ewram_however_it_starts) {
  const multibootcase &c = GetParam();
  programrun run = runprogramwithkit(c.prelude + readfile(std::string(PROGRAMS_DIR "/") + c.file), c.eedat, c.load);
  // Ends the test here, since a run that failed has no frame worth checking.
  ASSERT_EQ(run.failure, "");
  // Expected for cartridge starts too: the image is linked for multiboot however it is then
  // loaded.
  EXPECT_TRUE(run.looksmultiboot) << "mGBA does not take the image for a multiboot image";
  int index = 0;
  // EXPECT rather than ASSERT, so one run reports every check that failed. Afterwards index equals
  // the number of checks: six checks use squares 0 to 5 and leave index at 6.
  for (const char *check : c.checks) EXPECT_TRUE(checkshown(run.boot.frame, index++)) << check;
  // Needed besides the single squares: a screen in forced blank is white all over and would pass
  // each of them.
  EXPECT_TRUE(allchecksshown(run.boot.frame)) << "the program's own summary";
  // Kept out of the list because it must be unlit after a multiboot start; comparing with the flag
  // tests both directions.
  EXPECT_EQ(checkshown(run.boot.frame, index), c.cartridge) << "started with the cartridge in the slot";
}

INSTANTIATE_TEST_SUITE_P(table, kitmultiboot, ::testing::ValuesIn(multibootcases),
                         [](const auto &p) { return std::string(p.param.name); });

}  // namespace
