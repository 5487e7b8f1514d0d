// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Wrong-code faults of the ARM compiler that the kit's gcc works around,
// each shown by a small program of ours (programs/) built at the tool's -O3
// and booted in mGBA over junk-filled working RAM: built by the tool itself,
// built by the kit's driver, and built with the fault's pass turned back on,
// which shows whether the installed compiler still has the fault.
#include "gbaprogram.h"

#include "files.h"
#include "run.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// A program that reaches its one check only when compiled right, and the
// switch that turns the faulty pass back on.
struct faultcase {
  const char *name;
  const char *file;  // in toolchain/tests/programs
  const char *pass;
  const char *faultyversion;  // the compiler version known to have the fault
};

// Shows a case by its name in test output.
void PrintTo(const faultcase &c, std::ostream *os) { *os << c.name; }

const faultcase faults[] = {
    {"gcc12_partial_pre_stale_global", "partialpre.cpp", "-ftree-partial-pre", "12.2."},
};

// Whether the frame shows the program's one check, and it holding. A
// screen in forced blank is white all over: the summary's green tells.
bool checkreached(const picture &frame) { return checkshown(frame, 0) && allchecksshown(frame); }

class compilerfault : public ::testing::TestWithParam<faultcase> {};

// velmoragba itself in a project folder with the program as main.cpp, then kwt.gba in mGBA.
TEST_P(compilerfault, program_built_by_the_tool_runs_right) {
  std::string folder = maketempfolder("fault");
  writefile(folder + "/main.cpp", readfile(std::string(PROGRAMS_DIR "/") + GetParam().file));
  writefile(folder + "/checks.h", readfile(PROGRAMS_DIR "/checks.h"));
  writefile(folder + "/ee.dat", "");
  runresult tool = runprogram(VELMORAGBA, {}, folder, {"DEVKITADV=" KIT_DIR});
  ASSERT_EQ(tool.status, 0) << tool.out << tool.err;
  bootresult boot = bootrom(folder + "/kwt.gba", 60, startingram::junk);
  removetree(folder);
  ASSERT_TRUE(boot.ok) << boot.error;
  EXPECT_TRUE(checkreached(boot.frame)) << "the program never reached its check";
}

// The kit's gcc with the tool's compile command line keeps the faulty pass off.
TEST_P(compilerfault, kits_driver_builds_it_right) {
  programrun run = runprogramwithkit(readfile(std::string(PROGRAMS_DIR "/") + GetParam().file));
  ASSERT_EQ(run.failure, "");
  EXPECT_TRUE(checkreached(run.boot.frame)) << "the program never reached its check";
}

// The version of the ARM compiler behind the kit's gcc, such as 12.2.1.
std::string compilerversion() {
  std::string version = runprogram(KIT_DIR "/bin/gcc", {"-dumpversion"}).out;
  return version.substr(0, version.find('\n'));
}

// With the pass back on, the compiler that has the fault builds the program
// wrong: the program still shows the fault it stands for. Another compiler
// may have it or not; the test says which.
TEST_P(compilerfault, program_goes_wrong_with_the_pass_on) {
  const faultcase &c = GetParam();
  programrun run = runprogramwithkit(readfile(std::string(PROGRAMS_DIR "/") + c.file), "", loadas::detect, {c.pass});
  ASSERT_EQ(run.failure, "");
  bool right = checkreached(run.boot.frame);
  std::string version = compilerversion();
  if (version.rfind(c.faultyversion, 0) != 0)
    GTEST_SKIP() << "arm-none-eabi-gcc " << version << " builds " << c.file << (right ? " right" : " wrong")
                 << " with " << c.pass << "; the fault is known in " << c.faultyversion;
  EXPECT_FALSE(right) << "arm-none-eabi-gcc " << version << " builds " << c.file << " right with " << c.pass
                      << ": the program no longer shows the fault";
}

INSTANTIATE_TEST_SUITE_P(table, compilerfault, ::testing::ValuesIn(faults),
                         [](const auto &p) { return std::string(p.param.name); });

}  // namespace
