// Tests of the emulator check's own parts: which files mGBA takes as ROMs
// and how it reads their header, PNG files, pixel comparison and colours.
#include "boot.h"
#include "files.h"
#include "picture.h"

#include <gtest/gtest.h>

#include <cstring>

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
