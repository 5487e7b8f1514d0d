// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// End to end through the tool: velmoragba run in a copy of examples/hello
// with the kit, and in copies with broken sources. A full run takes at least
// nine seconds (the tool pauses before each stage), so the successful build
// is made once and shared by every check of its result.
#include "boot.h"
#include "files.h"
#include "kitbuild.h"
#include "picture.h"
#include "run.h"
#include "sha256.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Published SHA-256 of the 156 header logo bytes.
const char *logodigest = "08a0153cfd6b0ea54b938f7d209933fa849da0d56f5a34c481060c9ff2fad818";

// A fresh copy of examples/hello in a temporary folder.
std::string copyhello(const std::string &label) {
  std::string folder = maketempfolder(label);
  copyproject(HELLO_DIR, folder);
  return folder;
}

// Runs the tool in folder with the kit, as a person would with stdin closed.
runresult runtool(const std::string &folder) {
  return runprogram(VELMORAGBA, {}, folder, {"DEVKITADV=" KIT_DIR});
}

// One successful run of the tool on examples/hello, shared by the checks below.
class hellobuild : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder = copyhello("hello");
    tool = runtool(folder);
    rom = readbytes(folder + "/kwt.gba");
    eedat = readbytes(folder + "/ee.dat");
    emulator = bootrom(folder + "/kwt.gba", 60);
  }
  static void TearDownTestSuite() { removetree(folder); }

  static std::string folder;
  static runresult tool;
  static bytes rom;
  static bytes eedat;
  static bootresult emulator;
};

std::string hellobuild::folder;
runresult hellobuild::tool;
bytes hellobuild::rom;
bytes hellobuild::eedat;
bootresult hellobuild::emulator;

TEST_F(hellobuild, tool_succeeds_and_makes_kwt_gba) {
  EXPECT_EQ(tool.status, 0) << tool.out << tool.err;
  EXPECT_NE(tool.out.find("ROM Built!"), std::string::npos) << tool.out;
  EXPECT_EQ(tool.out.find("Errors were found"), std::string::npos) << tool.out;
  EXPECT_EQ(tool.out.find("There are problems"), std::string::npos) << tool.out;
  EXPECT_GT(rom.size(), 0xC0u + eedat.size());
}

TEST_F(hellobuild, rom_is_the_kits_image_followed_by_ee_dat) {
  ASSERT_EQ(eedat.size(), readbytes(HELLO_DIR "/ee.dat").size());
  ASSERT_GT(rom.size(), eedat.size());
  std::size_t imagesize = rom.size() - eedat.size();
  EXPECT_EQ(imagesize % 256, 0u) << "ee.dat must start where a 256-byte-step scan looks";
  EXPECT_LT(imagesize, 4096u) << "hello's image grew past 4 KiB";
  EXPECT_TRUE(std::equal(eedat.begin(), eedat.end(), rom.begin() + static_cast<long>(imagesize)))
      << "the tail of kwt.gba is not ee.dat";

  // The same image built here with the kit, header aside, must begin the ROM.
  std::string other = copyhello("hello-image");
  kitbuildresult built = buildwithkit(KIT_DIR, other);
  bytes image = readbytes(other + "/main.gba");
  removetree(other);
  ASSERT_EQ(built.image.status, 0) << built.compile.err << built.link.err << built.image.err;
  ASSERT_EQ(image.size(), imagesize);
  EXPECT_TRUE(std::equal(image.begin() + 0xC0, image.end(), rom.begin() + 0xC0));
}

TEST_F(hellobuild, header_is_stamped_with_title_code_version_logo_and_complement) {
  ASSERT_GE(rom.size(), 0xC0u);
  EXPECT_EQ(rom[3], 0xEA);
  EXPECT_EQ(std::string(rom.begin() + 0xA0, rom.begin() + 0xAC), std::string("KWT_Advance\0", 12));
  EXPECT_EQ(std::string(rom.begin() + 0xAC, rom.begin() + 0xB0), "KWTA");
  EXPECT_EQ(rom[0xB2], 0x96);
  EXPECT_EQ(rom[0xBC], 1);
  EXPECT_EQ(sha256hex(rom.data() + 0x04, 156), logodigest);
  unsigned sum = 0x19;
  for (std::size_t i = 0xA0; i <= 0xBD; ++i) sum += rom[i];
  EXPECT_EQ(sum & 0xFF, 0u) << "header complement";
}

TEST_F(hellobuild, mgba_reads_the_same_title_and_code) {
  ASSERT_TRUE(emulator.ok) << emulator.error;
  EXPECT_EQ(emulator.title, "KWT_Advance");
  EXPECT_EQ(emulator.code, "AGB-KWTA");
}

TEST_F(hellobuild, frame_in_mgba_is_the_expected_picture) {
  ASSERT_TRUE(emulator.ok) << emulator.error;
  picture expected;
  std::string error;
  ASSERT_TRUE(readpng(EXPECTED_PNG, expected, error)) << error;
  EXPECT_EQ(differentpixels(emulator.frame, expected), 0ul)
      << "see romshot " << folder << "/kwt.gba --png OUT.png";
}

// A broken main.cpp and the diagnosis the tool must give.
struct brokencase {
  const char *name;
  const char *source;
  const char *diagnosis;
  const char *toolchainsays;
};

// Shows a case by its name in test output.
void PrintTo(const brokencase &c, std::ostream *os) { *os << c.name; }

const brokencase brokencases[] = {
    {"syntax_error", "int main() { return 0 }\n", "Errors were found. The list is above.", "error:"},
    {"undefined_function", "int missing();\nint main() { return missing(); }\n",
     "There are problems with main.o. Please fix your source code.", "undefined reference"},
};

class hellofailure : public ::testing::TestWithParam<brokencase> {};

TEST_P(hellofailure, tool_gives_the_stages_diagnosis_and_no_rom) {
  const brokencase &c = GetParam();
  std::string folder = copyhello("broken");
  writefile(folder + "/main.cpp", c.source);
  runresult r = runtool(folder);
  bool romleft = exists(folder + "/kwt.gba");
  removetree(folder);
  EXPECT_EQ(r.status, 1) << "the tool ends with status 1 when it made no kwt.gba";
  EXPECT_NE(r.out.find(c.diagnosis), std::string::npos) << r.out;
  EXPECT_NE((r.out + r.err).find(c.toolchainsays), std::string::npos) << r.out << r.err;
  EXPECT_EQ(r.out.find("ROM Built!"), std::string::npos) << r.out;
  EXPECT_FALSE(romleft);
}

INSTANTIATE_TEST_SUITE_P(table, hellofailure, ::testing::ValuesIn(brokencases),
                         [](const auto &p) { return std::string(p.param.name); });

}  // namespace
