// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Programs that work only by luck, built with the kit and run in mGBA over
// junk-filled working RAM, as the kit's checks warn about them: a delay
// loop the compiler deletes, and a DMA started through register macros
// that are not volatile; each next to its fix.
#include "gbaprogram.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The frames programs/delay.cpp counted across its delay, read off its squares.
unsigned framesshown(const picture &frame) {
  unsigned frames = 0;
  for (int bit = 0; bit < 8; ++bit)
    if (checkshown(frame, bit)) frames |= 1u << bit;
  return frames;
}

TEST(kitluck, empty_delay_loop_is_gone_and_a_volatile_counter_keeps_it) {
  std::string source = readfile(PROGRAMS_DIR "/delay.cpp");
  programrun gone = runprogramwithkit(source);
  programrun kept = runprogramwithkit("#define VOLATILE_COUNTER\n" + source);
  ASSERT_EQ(gone.failure, "");
  ASSERT_EQ(kept.failure, "");
  EXPECT_EQ(framesshown(gone.boot.frame), 0u) << "the empty loop still waits";
  EXPECT_GE(framesshown(kept.boot.frame), 2u) << "the volatile counter's loop does not wait";
}

// Whether every pixel of a line of the frame is green.
bool linegreen(const picture &frame, unsigned y) {
  for (unsigned x = 0; x < 240; ++x)
    if (pixelat(frame, x, y) != showncolour(31 << 5)) return false;
  return true;
}

TEST(kitluck, dma_through_registers_that_are_not_volatile_draws_the_wrong_picture) {
  std::string source = readfile(PROGRAMS_DIR "/dmacopy.cpp");
  programrun luck = runprogramwithkit(source);
  programrun fixed = runprogramwithkit("#define VOLATILE_REGISTERS\n" + source);
  ASSERT_EQ(luck.failure, "");
  ASSERT_EQ(fixed.failure, "");
  for (unsigned y = 0; y < 160; ++y) EXPECT_TRUE(linegreen(fixed.boot.frame, y)) << "line " << y;
  EXPECT_TRUE(linegreen(luck.boot.frame, 0));
  EXPECT_FALSE(linegreen(luck.boot.frame, 159)) << "each DMA started with the addresses it was given";
  EXPECT_EQ(pixelat(luck.boot.frame, 0, 159), showncolour(0));
}

}  // namespace
