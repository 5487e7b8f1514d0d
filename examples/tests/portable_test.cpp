// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Every example's main.cpp keeps to what DevKit Advance R5 builds: C++98 as
// its gcc 3.2 took it, its 2003 C library (no stdint.h or inttypes.h), no C++ library
// (no new, exceptions or RTTI: it has no libstdc++), and of the linker
// script's names only those DevKit Advance defines. Each example is
// compiled with the kit the tool's way, strict C++98 on top, and its
// object's undefined symbols are read.
#include "files.h"
#include "run.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The examples: each folder under examples/ that holds a main.cpp.
std::vector<std::string> examples() {
  std::vector<std::string> found;
  std::istringstream names(listfolder(EXAMPLES_DIR));
  std::string name;
  while (names >> name)
    if (exists(std::string(EXAMPLES_DIR "/") + name + "/main.cpp")) found.push_back(name);
  return found;
}

// The names DevKit Advance's linker script and start-up code define that a
// program may refer to, less the numbered overlay ones (matched below).
const std::set<std::string> devkitadvnames = {
    "__appended_start", "__appended_end", "__load_start_appended", "__load_stop_appended", "__load_start_footer",
    "__load_stop_footer", "__load_break_appended_ptr", "__load_start_appended_ptr", "__load_limit_appended_ptr",
    "__memmap_rom_start", "__memmap_ewram_start", "__memmap_ewram_end", "__memmap_iwram_start",
    "__memmap_iwram_end", "__load_start_data", "__load_stop_data", "__load_start_ewram", "__load_stop_ewram",
    "__load_start_iwram", "__load_stop_iwram", "__rodata_start", "__rodata_end", "__ewram_break", "__iwram_break",
    "__heap_limit", "_end", "end", "__end__", "__interrupt_vector", "__boot_method", "__slave_number",
    "__FarFunction", "__FarProcedure", "__sp_usr_initial_value", "__sp_irq_initial_value", "_set_heap"};

// The names the kit's compile itself refers to, not the program: the check
// of the stack's limit in front of a large frame.
const std::set<std::string> kitcompilenames = {"__gba_stack_limit", "__gba_stack_frame_overflow"};

// Whether an undefined symbol of a DevKit Advance program may be there.
bool devkitadvhas(const std::string &name) {
  if (devkitadvnames.count(name) != 0 || kitcompilenames.count(name) != 0) return true;
  for (const char *overlay : {"__load_start_iwram", "__load_stop_iwram", "__load_start_ewram", "__load_stop_ewram"})
    if (name.size() == std::string(overlay).size() + 1 && name.rfind(overlay, 0) == 0 && std::isdigit(name.back()))
      return true;
  // The compiler's own helpers (division and the like) and the C library.
  return name.rfind("__aeabi_", 0) == 0 || name.rfind("__", 0) != 0;
}

class example : public ::testing::TestWithParam<std::string> {};

TEST_P(example, builds_as_devkit_advance_r5_would) {
  std::string folder = maketempfolder("portable");
  copyproject(std::string(EXAMPLES_DIR "/") + GetParam(), folder);
  runresult compiled = runprogram(KIT_DIR "/bin/gcc",
                                  {"-c", "-O3", "-mthumb-interwork", "main.cpp", "-std=c++98", "-pedantic", "-Werror",
                                   "-nostdinc++", "-fno-exceptions", "-fno-rtti", "-MD"},
                                  folder);
  runresult undefined = runprogram(ARM_NM, {"-u", "main.o"}, folder);
  std::string headers = readfile(folder + "/main.d");
  removetree(folder);
  ASSERT_EQ(compiled.status, 0) << compiled.err;
  EXPECT_EQ(compiled.err, "");
  for (const char *header : {"/stdint.h", "/inttypes.h"})
    EXPECT_EQ(headers.find(header), std::string::npos) << header << ": DevKit Advance's C library has none";
  std::istringstream lines(undefined.out);
  std::string type, name;
  while (lines >> type >> name) {
    EXPECT_NE(name.rfind("_Z", 0), 0u) << name << ": the C++ library, which DevKit Advance does not have";
    EXPECT_TRUE(devkitadvhas(name)) << name << " is the kit's own name, not DevKit Advance's";
  }
}

INSTANTIATE_TEST_SUITE_P(examples, example, ::testing::ValuesIn(examples()),
                         [](const auto &p) { return p.param; });

}  // namespace
