// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// examples/hello's picture: the committed ee.dat is makepicture's output, and
// hello shows it when it is joined whole right after the image, and a plain
// screen for every kind of missing, short or damaged ee.dat. Built with the
// kit directly (no tool pauses) and run in mGBA.
#include "boot.h"
#include "files.h"
#include "kitbuild.h"
#include "picture.h"
#include "run.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>

namespace {

// The colour hello fills the screen with when it finds no picture (BGR555).
const unsigned fallbackcolour = 10 << 10 | 4 << 5 | 4;

// hello built with the kit in a temporary folder, ready for packaging.
class hellorom : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = maketempfolder("picture");
    writebytes(folder + "/main.cpp", readbytes(HELLO_DIR "/main.cpp"));
    kitbuildresult built = buildwithkit(KIT_DIR, folder);
    ASSERT_EQ(built.image.status, 0) << built.compile.err << built.link.err << built.image.err;
  }
  void TearDown() override { removetree(folder); }

  // Joins extra onto hello's image, boots it and returns the frame.
  picture show(const bytes &extra) {
    runresult fixed = packagewithkit(KIT_DIR, folder, "kwt.gba", std::string(extra.begin(), extra.end()));
    EXPECT_EQ(fixed.status, 0) << fixed.err;
    bootresult run = bootrom(folder + "/kwt.gba", 60);
    EXPECT_TRUE(run.ok) << run.error;
    return run.frame;
  }

  std::string folder;
};

TEST(hellopicture, committed_ee_dat_is_what_makepicture_writes) {
  std::string folder = maketempfolder("makepicture");
  runresult r = runprogram(MAKEPICTURE, {folder + "/ee.dat"});
  bytes made = readbytes(folder + "/ee.dat");
  removetree(folder);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(made, readbytes(HELLO_DIR "/ee.dat"));
}

TEST_F(hellorom, whole_ee_dat_shows_the_expected_picture) {
  picture frame = show(readbytes(HELLO_DIR "/ee.dat"));
  picture expected;
  std::string error;
  ASSERT_TRUE(readpng(EXPECTED_PNG, expected, error)) << error;
  EXPECT_EQ(differentpixels(frame, expected), 0ul);
}

// Puts a 16-bit value into data at offset, little-endian.
void put16(bytes &data, std::size_t offset, unsigned value) {
  data[offset] = static_cast<unsigned char>(value);
  data[offset + 1] = static_cast<unsigned char>(value >> 8);
}

TEST_F(hellorom, small_picture_is_scaled_and_centred) {
  // Two pixels, red and blue, with hello's check value: times 31 plus each pixel.
  const unsigned red = 31, blue = 31 << 10;
  std::uint32_t check = 0x4B575450;
  check = check * 31 + red;
  check = check * 31 + blue;
  bytes data = {'K', 'W', 'T', 'P', 2, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  put16(data, 8, red);
  put16(data, 10, blue);
  put16(data, 12, check & 0xFFFF);
  put16(data, 14, check >> 16);

  picture frame = show(data);
  ASSERT_EQ(frame.width, 240u);
  // Scale 120: a 240x120 band from line 20, red on the left, blue on the right.
  EXPECT_EQ(pixelat(frame, 0, 20), showncolour(red));
  EXPECT_EQ(pixelat(frame, 119, 139), showncolour(red));
  EXPECT_EQ(pixelat(frame, 120, 20), showncolour(blue));
  EXPECT_EQ(pixelat(frame, 239, 139), showncolour(blue));
  EXPECT_EQ(pixelat(frame, 0, 19), 0ul);
  EXPECT_EQ(pixelat(frame, 239, 140), 0ul);
}

// A way of spoiling ee.dat before it is joined.
struct damagecase {
  const char *name;
  std::function<void(bytes &)> damage;
};

// Shows a case by its name in test output.
void PrintTo(const damagecase &c, std::ostream *os) { *os << c.name; }

const damagecase damagecases[] = {
    {"missing", [](bytes &d) { d.clear(); }},
    {"header_only", [](bytes &d) { d.resize(8); }},
    {"half_the_pixels", [](bytes &d) { d.resize(d.size() / 2); }},
    {"check_value_missing", [](bytes &d) { d.resize(d.size() - 4); }},
    {"last_byte_missing", [](bytes &d) { d.pop_back(); }},
    {"one_pixel_changed", [](bytes &d) { d[8 + 2 * 100] ^= 0x01; }},
    {"wrong_magic", [](bytes &d) { d[0] = 'X'; }},
    {"too_wide", [](bytes &d) { put16(d, 4, 241); }},
    {"zero_height", [](bytes &d) { put16(d, 6, 0); }},
    {"joined_four_bytes_late", [](bytes &d) { d.insert(d.begin(), 4, 0); }},
    {"joined_two_bytes_early", [](bytes &d) { d.erase(d.begin(), d.begin() + 2); }},
};

class hellodamage : public hellorom, public ::testing::WithParamInterface<damagecase> {};

TEST_P(hellodamage, shows_the_plain_fallback_screen) {
  bytes data = readbytes(HELLO_DIR "/ee.dat");
  GetParam().damage(data);
  picture frame = show(data);
  ASSERT_EQ(frame.width, 240u);
  ASSERT_EQ(frame.height, 160u);
  unsigned long wrong = 0;
  for (unsigned y = 0; y < frame.height; ++y)
    for (unsigned x = 0; x < frame.width; ++x)
      if (pixelat(frame, x, y) != showncolour(fallbackcolour)) ++wrong;
  EXPECT_EQ(wrong, 0ul) << "pixels not in the fallback colour";
}

INSTANTIATE_TEST_SUITE_P(table, hellodamage, ::testing::ValuesIn(damagecases),
                         [](const auto &p) { return std::string(p.param.name); });

}  // namespace
