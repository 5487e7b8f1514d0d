// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// What the kit's link works out of a program's stack (lib/gbastack): a
// warning, with the chain, for a program whose deepest chain of calls does
// not fit its stack, none for programs that fit; and its figure against
// how deep the stack went in mGBA. (The stops of an overflow are
// stop_test's; every check program's figure is held against its run by
// expectallchecks.)
#include "gbaprogram.h"
#include "kitbuild.h"

#include <gtest/gtest.h>

#include <fnmatch.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

class kitstack : public ::testing::Test {
 protected:
  void SetUp() override { folder = maketempfolder("stack"); }
  void TearDown() override { removetree(folder); }
  std::string folder;
};

// The lines of text whose form matches pattern (fnmatch's * and ?).
int linesmatching(const std::string &text, const std::string &pattern) {
  int count = 0;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) count += fnmatch(pattern.c_str(), line.c_str(), 0) == 0;
  return count;
}

// 24 KiB of IWRAM data leave under 8 KiB of stack; the chain main, first,
// second needs about 10 KiB. No recursion: the link knows it all.
const char *const toodeep =
    "volatile char data[24 * 1024];\n"
    "__attribute__((noinline)) int second(int n) { volatile char a[5000]; a[n] = 1; return a[n + 1]; }\n"
    "__attribute__((noinline)) int first(int n) { volatile char a[5000]; a[n] = 2; return second(n) + a[n + 2]; }\n"
    "int main() { data[0] = 1; return first(*(volatile short *)0x04000130 & 1); }\n";

TEST_F(kitstack, warns_with_the_chain_when_the_deepest_chain_does_not_fit) {
  writefile(folder + "/main.cpp", toodeep);
  kitbuildresult built = buildwithkit(KIT_DIR, folder);
  ASSERT_EQ(built.image.status, 0) << "the program is still made: " << built.link.err;
  const std::string &err = built.link.err;
  EXPECT_EQ(linesmatching(err, "main.elf: warning: the stack may overflow: the deepest call chain needs 10,??? "
                               "bytes, and the program's stack has 7,??? (from 0x03007F00 down to 0x0300*)"),
            1)
      << err;
  EXPECT_EQ(linesmatching(err, "main.elf: note: the chain: main (* bytes) > first(int) (5,0*) > second(int) (5,0*)"), 1)
      << err;
  EXPECT_EQ(linesmatching(err, "*warning*"), 1) << err;
}

TEST_F(kitstack, gives_no_warning_for_a_program_whose_chains_fit) {
  writefile(folder + "/main.cpp", std::string(toodeep).replace(std::string(toodeep).find("24 * 1024"), 9, "8 * 1024"));
  kitbuildresult built = buildwithkit(KIT_DIR, folder);
  ASSERT_EQ(built.image.status, 0) << built.link.err;
  EXPECT_EQ(built.link.err, "");
}

// Our examples build with no warning of the stack.
TEST_F(kitstack, gives_no_warning_for_the_examples) {
  struct example {
    std::string folder;
    std::vector<const char *> files;
  };
  const example examples[] = {{EXAMPLES_DIR "/hello", {"main.cpp"}},
                              {EXAMPLES_DIR "/raycast", {"main.cpp"}},
                              {PORTING_DIR, {"main.cpp", "gba.h", "draw.c", "game.c", "fill.s"}}};
  for (const example &e : examples) {
    for (const char *file : e.files) writebytes(folder + "/" + file, readbytes(e.folder + "/" + file));
    kitbuildresult built = buildwithkit(KIT_DIR, folder);
    ASSERT_EQ(built.image.status, 0) << e.folder << built.link.err;
    EXPECT_EQ(built.link.err.find("stack"), std::string::npos) << e.folder << ": " << built.link.err;
  }
}

// Programs whose deepest chain runs: the link's figure is no less than how
// deep the stack went, and no more than a quarter above it.
struct precisioncase {
  const char *name;
  std::string source;
  std::string eedat;
  bool halts;
};

void PrintTo(const precisioncase &c, std::ostream *os) { *os << c.name; }

class stackprecision : public ::testing::TestWithParam<precisioncase> {};

TEST_P(stackprecision, figure_is_close_above_what_the_stack_used) {
  const precisioncase &c = GetParam();
  programrun run = c.halts ? runprogramtohalt(c.source) : runprogramwithkit(c.source, c.eedat, loadas::detect, {}, 120);
  ASSERT_EQ(run.failure, "");
  const long long used = stackused(run);
  std::cout << c.name << ": the link's figure " << run.stack.bound << " bytes, the stack used " << used << "\n";
  ASSERT_GT(used, 0);
  EXPECT_GE(run.stack.bound, used);
  EXPECT_LE(run.stack.bound * 4, used * 5);
}

const precisioncase precisioncases[] = {
    {"chain_of_large_frames", readfile(PROGRAMS_DIR "/stackchain.cpp"), "", true},
    {"hello_example_with_its_picture", readfile(EXAMPLES_DIR "/hello/main.cpp"), readfile(EXAMPLES_DIR "/hello/ee.dat"),
     false},
    {"cpu_workload", readfile(BENCH_DIR "/gba/cpuwork.cpp"), "", false},
};

INSTANTIATE_TEST_SUITE_P(table, stackprecision, ::testing::ValuesIn(precisioncases),
                         [](const auto &p) { return std::string(p.param.name); });

}  // namespace
