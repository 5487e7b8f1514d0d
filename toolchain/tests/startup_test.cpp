// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// The kit's start-up code at work: programs/startup.cpp and
// programs/memory.cpp built with the kit and run in mGBA over junk-filled
// working RAM; each of their checks shows as a white square.
#include "gbaprogram.h"

#include <gtest/gtest.h>

namespace {

const checkprogram programs[] = {
    {"startup",
     "startup.cpp",
     {"data copied to IWRAM", "bss zeroed", "constructors ran in order", "EWRAM data copied", "EWRAM bss zeroed",
      "new and delete", "ARM calls Thumb", "code runs from IWRAM", "static local", "stack in IWRAM",
      "__rom_end on a 256-byte boundary in ROM", "start-up ran twice"},
     ""},
    {"memory",
     "memory.cpp",
     {"EWRAM past the sections reads zero", "IWRAM past the sections holds the stack's fill word up to the stack in use",
      "__iwram_start and __iwram_end bound the IWRAM sections",
      "__ewram_start and __ewram_end bound the EWRAM sections, the heap starts past them",
      "sections hold their data and zeros", "__rom_end on a 256-byte boundary",
      "a 256-byte-step scan finds ee.dat first at __rom_end"},
     std::string("KWTM\x67\x45\x23\x01", 8)},
};

class kitstartup : public ::testing::TestWithParam<checkprogram> {};

TEST_P(kitstartup, prepares_memory_and_runs_constructors_before_main) { expectallchecks(GetParam()); }

INSTANTIATE_TEST_SUITE_P(table, kitstartup, ::testing::ValuesIn(programs),
                         [](const auto &p) { return std::string(p.param.name); });

}  // namespace
