// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// A real compile through cmd.exe: velmoragba.exe under Wine in a copy of examples/hello,
// C:\devkitadv holding our bin\gcc.exe and bin\objcopy.exe that run the Linux kit
// (linuxkit/, the kit named by DEVKITADV) and the zip's tools\gbafix.exe. The ROM it
// makes is the one the Linux tool makes and boots to the expected picture; broken
// sources and a missing ee.dat stop it the way they stop it on Windows.
#include "boot.h"
#include "files.h"
#include "picture.h"
#include "run.h"
#include "winerun.h"

#include <gtest/gtest.h>

#include <future>
#include <ostream>
#include <string>

namespace {

// The environment our gcc.exe and objcopy.exe need: where the Linux kit is.
const std::vector<std::string> linuxkit = {"DEVKITADV=" KIT_DIR};

// The Linux tool's kwt.gba for examples/hello, built in a folder of its own.
std::string linuxrom() {
  std::string folder = maketempfolder("linuxkit-hello");
  copyproject(HELLO_DIR, folder);
  runresult run = runprogram(LINUXTOOL, {}, folder, linuxkit);
  std::string rom = run.status == 0 ? readfile(folder + "/kwt.gba") : "";
  removetree(folder);
  return rom;
}

TEST(linuxkit, buildshellolikethelinuxtoolandthepictureshows) {
  // The Linux tool's run waits out its stage pauses beside the Windows one.
  std::future<std::string> fromlinux = std::async(std::launch::async, linuxrom);
  std::string folder = makeprojectfolder("hello");
  copyproject(HELLO_DIR, folder);
  runresult run = runvelmora(folder, {}, linuxkit);
  SCOPED_TRACE("standard output: " + run.out + "\nstandard error: " + run.err);
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("ROM Built! \x02\r\n"), std::string::npos);
  EXPECT_EQ(listfolder(folder), "ee.dat kwt.gba main.cpp");

  std::string rom = readfile(folder + "/kwt.gba");
  std::string expectedrom = fromlinux.get();
  ASSERT_FALSE(expectedrom.empty()) << "the Linux tool made no kwt.gba";
  EXPECT_EQ(rom.size(), expectedrom.size());
  EXPECT_TRUE(rom == expectedrom) << "kwt.gba differs from the Linux tool's";

  bootresult boot = bootrom(folder + "/kwt.gba", 60);
  ASSERT_TRUE(boot.ok) << boot.error;
  EXPECT_EQ(boot.title, "KWT_Advance");
  picture expected;
  std::string error;
  ASSERT_TRUE(readpng(EXPECTED_PNG, expected, error)) << error;
  EXPECT_EQ(differentpixels(boot.frame, expected), 0ul);
}

// A project the build stops on: what is wrong and what the tool and the toolchain say.
struct stopcase {
  const char *name;
  const char *source;         // main.cpp, or null for examples/hello's
  bool witheedat;
  const char *diagnosis;      // the tool's line
  const char *toolchainsays;  // in the toolchain's messages, or ""
};

std::ostream &operator<<(std::ostream &out, const stopcase &row) { return out << row.name; }

const stopcase stopcases[] = {
    {"compileerror", "int main() { return 0 }\n", true, "Errors were found. The list is above.",
     "error: expected ';' before '}' token"},
    {"linkerror", "int missing();\nint main() { return missing(); }\n", true,
     "There are problems with main.o. Please fix your source code.", "undefined reference to `missing()'"},
    {"eedatmissing", nullptr, false, "The ee.dat file doesn't exist. Failed to make the kwt.gba file.", ""},
};

class linuxkitstop : public ::testing::TestWithParam<stopcase> {};

TEST_P(linuxkitstop, saysso_andmakesnorom) {
  const stopcase &row = GetParam();
  std::string folder = makeprojectfolder(row.name);
  copyproject(HELLO_DIR, folder);
  if (row.source) writefile(folder + "/main.cpp", row.source);
  if (!row.witheedat) removetree(folder + "/ee.dat");
  runresult run = runvelmora(folder, {}, linuxkit);
  SCOPED_TRACE("standard output: " + run.out + "\nstandard error: " + run.err);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find(std::string(row.diagnosis) + "\r\n"), std::string::npos);
  EXPECT_NE((run.out + run.err).find(row.toolchainsays), std::string::npos);
  EXPECT_FALSE(exists(folder + "/kwt.gba"));
}

INSTANTIATE_TEST_SUITE_P(wine, linuxkitstop, ::testing::ValuesIn(stopcases),
                         [](const ::testing::TestParamInfo<stopcase> &param) { return std::string(param.param.name); });

}  // namespace
