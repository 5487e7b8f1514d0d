// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Tests of the emulator check's own parts: which files mGBA takes as ROMs
// and how it reads their header, PNG files, pixel comparison and colours.
#include "boot.h"
#include "files.h"
#include "picture.h"
#include "run.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ostream>

namespace {

// A 256-byte ROM that branches to itself, with the given title and code
// stamped in its header and byte 3 set as given.
bytes tinyrom(const char *title, const char *code, unsigned char byte3) {
  bytes rom(256, 0);
  rom[0] = 0xFE;  // b . (a branch to itself)
  rom[1] = 0xFF;
  rom[2] = 0xFF;
  rom[3] = byte3;
  std::memcpy(rom.data() + 0xA0, title, std::strlen(title));
  std::memcpy(rom.data() + 0xAC, code, std::strlen(code));
  rom[0xB2] = 0x96;
  return rom;
}

// A test with its own temporary folder.
class romshotfolder : public ::testing::Test {
 protected:
  void SetUp() override { folder = maketempfolder("romshot"); }
  void TearDown() override { removetree(folder); }
  std::string folder;
};

TEST_F(romshotfolder, reads_title_and_code_as_mgba_sees_them) {
  writebytes(folder + "/tiny.gba", tinyrom("HELLO", "ABCD", 0xEA));
  bootresult run = bootrom(folder + "/tiny.gba", 2);
  ASSERT_TRUE(run.ok) << run.error;
  EXPECT_EQ(run.title, "HELLO");
  EXPECT_EQ(run.code, "AGB-ABCD");
  EXPECT_EQ(run.frame.width, 240u);
  EXPECT_EQ(run.frame.height, 160u);
  EXPECT_EQ(run.frame.rgb.size(), 240u * 160u * 3u);
}

TEST_F(romshotfolder, refuses_a_file_without_the_entry_branch) {
  writebytes(folder + "/tiny.gba", tinyrom("HELLO", "ABCD", 0x00));
  bootresult run = bootrom(folder + "/tiny.gba", 2);
  EXPECT_FALSE(run.ok);
  EXPECT_NE(run.error.find("tiny.gba"), std::string::npos) << run.error;
}

// A ROM that reads the word at address and, when it is not zero, waits in
// the BIOS's Halt (no interrupt enabled, so for good); otherwise it spins.
// It is larger than EWRAM: mGBA takes a small image that loads an EWRAM
// address from a literal for a multiboot image, and would run it from EWRAM.
bytes probingrom(std::uint32_t address) {
  bytes rom = tinyrom("PROBE", "PRBE", 0xEA);
  rom.resize(256 * 1024 + 256);
  const std::uint32_t code[] = {
      0xEA00002E,  // 0x00: b 0xC0
  };
  const std::uint32_t probe[] = {
      0xE59F0010,  // 0xC0: ldr r0, [pc, #16]  (the word at 0xD8)
      0xE5901000,  // 0xC4: ldr r1, [r0]
      0xE3510000,  // 0xC8: cmp r1, #0
      0x1F020000,  // 0xCC: swine 0x020000  (Halt)
      0xEAFFFFFE,  // 0xD0: b 0xD0
      0x00000000,  // 0xD4
      address,     // 0xD8
  };
  auto put = [&rom](std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) rom[at + i] = static_cast<unsigned char>(value >> (8 * i));
  };
  put(0, code[0]);
  for (std::size_t i = 0; i < sizeof probe / sizeof probe[0]; ++i) put(0xC0 + 4 * i, probe[i]);
  return rom;
}

// A word of working RAM, what it starts as, and whether the probe must find it non-zero.
struct ramcase {
  const char *name;
  std::uint32_t address;
  startingram ram;
  bool junk;
};

// Shows a case by its name in test output.
void PrintTo(const ramcase &c, std::ostream *os) { *os << c.name; }

const ramcase ramcases[] = {
    {"ewram_first_word_junk", 0x02000000, startingram::junk, true},
    {"ewram_last_word_junk", 0x0203FFFC, startingram::junk, true},
    {"iwram_first_word_junk", 0x03000000, startingram::junk, true},
    {"iwram_last_word_below_the_bios_junk", 0x03007F9C, startingram::junk, true},
    {"bios_words_left_alone", 0x03007FA0, startingram::junk, false},
    {"ewram_as_reset_zero", 0x02000000, startingram::asreset, false},
    {"iwram_as_reset_zero", 0x03000000, startingram::asreset, false},
};

class romshotram : public romshotfolder, public ::testing::WithParamInterface<ramcase> {};

TEST_P(romshotram, fills_working_ram_with_junk_on_request_and_tells_a_halt) {
  const ramcase &c = GetParam();
  writebytes(folder + "/probe.gba", probingrom(c.address));
  bootresult run = bootrom(folder + "/probe.gba", 2, c.ram);
  ASSERT_TRUE(run.ok) << run.error;
  EXPECT_EQ(run.halted, c.junk);
}

INSTANTIATE_TEST_SUITE_P(table, romshotram, ::testing::ValuesIn(ramcases),
                         [](const auto &p) { return std::string(p.param.name); });

// Running until the CPU halts stops after the frame it halts in; a program
// that never halts runs out its frames and is not halted.
TEST_P(romshotram, runs_until_a_halt_or_the_frames_run_out) {
  const ramcase &c = GetParam();
  writebytes(folder + "/probe.gba", probingrom(c.address));
  bootresult run = bootuntilhalt(folder + "/probe.gba", 5, c.ram);
  ASSERT_TRUE(run.ok) << run.error;
  EXPECT_EQ(run.halted, c.junk);
  EXPECT_EQ(run.frames, c.junk ? 1 : 5);
  EXPECT_TRUE(run.debuglines.empty());
}

// The program itself takes only a whole number of frames; anything else is a usage error.
TEST_F(romshotfolder, program_refuses_a_frame_count_that_is_not_a_number) {
  writebytes(folder + "/tiny.gba", tinyrom("TINY", "TINY", 0xEA));
  for (const char *frames : {"10x", "x", "", "-3", "0", "99999999999", "100001"}) {
    runresult r = runprogram(ROMSHOT, {folder + "/tiny.gba", "--frames", frames});
    EXPECT_EQ(r.status, 2) << frames;
    EXPECT_NE(r.err.find("usage"), std::string::npos) << frames;
  }
  EXPECT_EQ(runprogram(ROMSHOT, {folder + "/tiny.gba", "--frames", "2"}).status, 0);
}

TEST_F(romshotfolder, refuses_a_missing_file) {
  bootresult run = bootrom(folder + "/none.gba", 2);
  EXPECT_FALSE(run.ok);
}

TEST_F(romshotfolder, png_keeps_every_pixel) {
  picture image;
  image.width = 3;
  image.height = 2;
  image.rgb = {1, 2, 3, 4, 5, 6, 7, 8, 9, 250, 251, 252, 0, 0, 0, 255, 255, 255};
  std::string error;
  ASSERT_TRUE(writepng(folder + "/p.png", image, error)) << error;
  picture back;
  ASSERT_TRUE(readpng(folder + "/p.png", back, error)) << error;
  EXPECT_EQ(back.width, 3u);
  EXPECT_EQ(back.height, 2u);
  EXPECT_EQ(back.rgb, image.rgb);
  EXPECT_EQ(pixelat(back, 0, 1), 0xFAFBFCul);
}

TEST_F(romshotfolder, png_reading_fails_on_a_file_that_is_not_png) {
  writefile(folder + "/not.png", "not a picture");
  picture image;
  std::string error;
  EXPECT_FALSE(readpng(folder + "/not.png", image, error));
  EXPECT_NE(error, "");
}

TEST(romshotpicture, counts_different_pixels) {
  picture a;
  a.width = 2;
  a.height = 2;
  a.rgb.assign(12, 7);
  picture b = a;
  EXPECT_EQ(differentpixels(a, b), 0ul);
  b.rgb[5] = 8;
  b.rgb[9] = 8;
  EXPECT_EQ(differentpixels(a, b), 2ul);
  picture wide = a;
  wide.width = 3;
  wide.rgb.assign(18, 7);
  EXPECT_EQ(differentpixels(a, wide), 6ul);
}

// A GBA colour and the colour mGBA shows for it.
struct colourcase {
  unsigned bgr555;
  unsigned long rgb;
};

TEST(romshotpicture, converts_gba_colours_as_mgba_does) {
  const colourcase cases[] = {
      {0x0000, 0x000000}, {0x001F, 0xFF0000}, {0x03E0, 0x00FF00},
      {0x7C00, 0x0000FF}, {0x7FFF, 0xFFFFFF}, {10 << 10 | 4 << 5 | 4, 0x212152},
  };
  for (const colourcase &c : cases) EXPECT_EQ(showncolour(c.bgr555), c.rgb) << std::hex << c.bgr555;
}

}  // namespace
