// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// The porting guide's worked example (doc/porting/project): a DevKit
// Advance project of C files, a header and an assembly file, joined into
// one main.cpp. It builds with the tool's command lines without a message
// from the compiler or the kit's checks, its C files still build as C, and
// its ROM boots in mGBA to the picture it draws.
#include "boot.h"
#include "files.h"
#include "kitbuild.h"
#include "picture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char *const projectfiles[] = {"main.cpp", "gba.h", "draw.c", "game.c", "fill.s", "ee.dat"};

// A test with a fresh copy of the project in a temporary folder.
class porting : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = maketempfolder("porting");
    for (const char *file : projectfiles)
      writebytes(folder + "/" + file, readbytes(std::string(PORTING_DIR "/") + file));
  }
  void TearDown() override { removetree(folder); }
  std::string folder;
};

// The screen colour mGBA shows for a BGR555 colour made of red, green and blue.
unsigned long rgb(unsigned red, unsigned green, unsigned blue) { return showncolour(red | green << 5 | blue << 10); }

TEST_F(porting, joined_project_builds_cleanly_and_boots) {
  kitbuildresult built = buildwithkit(KIT_DIR, folder);
  ASSERT_EQ(built.image.status, 0) << built.compile.err << built.link.err << built.image.err;
  EXPECT_EQ(built.compile.err + built.link.err, "") << "the ported project still draws messages";
  ASSERT_EQ(packagewithkit(KIT_DIR, folder, "kwt.gba", "").status, 0);
  bootresult run = bootrom(folder + "/kwt.gba", 30, startingram::junk);
  ASSERT_TRUE(run.ok) << run.error;
  EXPECT_EQ(pixelat(run.frame, 0, 0), rgb(0, 0, 12)) << "fill.s did not clear the screen";
  EXPECT_EQ(pixelat(run.frame, 5, 80), rgb(0, 0, 12)) << "left of the first bar";
  const unsigned long bars[] = {rgb(31, 0, 0), rgb(31, 31, 0), rgb(0, 31, 0), rgb(31, 31, 31)};
  for (unsigned i = 0; i < 4; ++i) {
    EXPECT_EQ(pixelat(run.frame, 60 * i + 10, 40), bars[i]) << "bar " << i << ", top left";
    EXPECT_EQ(pixelat(run.frame, 60 * i + 49, 119), bars[i]) << "bar " << i << ", bottom right";
    EXPECT_EQ(pixelat(run.frame, 60 * i + 50, 80), rgb(0, 0, 12)) << "right of bar " << i;
  }
}

TEST_F(porting, c_files_still_build_as_c) {
  for (const char *file : {"draw.c", "game.c"}) {
    runresult r = runprogram(KIT_DIR "/bin/gcc", {"-c", "-O3", "-mthumb-interwork", "-Wall", file}, folder);
    EXPECT_EQ(r.status, 0) << file << ": " << r.err;
    EXPECT_EQ(r.err, "") << file;
  }
}

}  // namespace
