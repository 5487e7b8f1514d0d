// The kit's start-up code at work: programs/startup.cpp built with the kit
// and run in mGBA; each of its checks shows as a white square.
#include "boot.h"
#include "files.h"
#include "kitbuild.h"
#include "picture.h"

#include <gtest/gtest.h>

namespace {

// What programs/startup.cpp checks, in the order of its squares.
const char *const checknames[] = {
    "data copied to IWRAM", "bss zeroed",     "constructors ran in order", "EWRAM data copied",
    "EWRAM bss zeroed",     "new and delete", "ARM calls Thumb",           "code runs from IWRAM",
    "static local",         "stack in IWRAM", "__rom_end aligned in ROM",  "start-up ran twice",
};

TEST(kitstartup, prepares_memory_and_runs_constructors_before_main) {
  std::string folder = maketempfolder("startup");
  writebytes(folder + "/main.cpp", readbytes(STARTUP_PROGRAM));
  kitbuildresult built = buildwithkit(KIT_DIR, folder);
  ASSERT_EQ(built.compile.status, 0) << built.compile.err;
  ASSERT_EQ(built.link.status, 0) << built.link.err;
  ASSERT_EQ(built.image.status, 0) << built.image.err;

  bootresult run = bootrom(folder + "/main.gba", 60);
  removetree(folder);
  ASSERT_TRUE(run.ok) << run.error;
  ASSERT_EQ(run.frame.width, 240u);
  ASSERT_EQ(run.frame.height, 160u);

  const unsigned long white = showncolour(0x7FFF);
  const unsigned long green = showncolour(31 << 5);
  int index = 0;
  for (const char *name : checknames) {
    EXPECT_EQ(pixelat(run.frame, static_cast<unsigned>(8 + 16 * index), 80), white) << name;
    ++index;
  }
  EXPECT_EQ(pixelat(run.frame, 0, 0), green) << "the program's own summary";
  EXPECT_EQ(pixelat(run.frame, 8 + 16 * index, 80), green) << "a square past the last check";
}

}  // namespace
