// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// The presses of the profile run, frame by frame (60 a second). A game
// that opens on a title screen waits for START, then often for A on a
// menu; after that it plays, and a player holds directions and taps A.
//   frames   0-59   nothing: the title screen comes up
//   frames  60-64   START
//   frames  75-79   A
//   frames 105-109  A again (a second menu, or a first choice)
//   frames 120-359  play, in steps of 40 frames: A for the first 5, then
//                   a direction held for 30 (right, up, left, down, in turn)
// B, SELECT, L and R are never pressed (they go back, or open menus).
#include "profile.h"

namespace {

// KEYINPUT's bits (set here for a key held).
const uint32_t keya = 1 << 0, keystart = 1 << 3, keyright = 1 << 4, keyleft = 1 << 5, keyup = 1 << 6, keydown = 1 << 7;

}  // namespace

uint32_t keysatframe(int frame) {
  if (frame >= 60 && frame < 65) return keystart;
  if ((frame >= 75 && frame < 80) || (frame >= 105 && frame < 110)) return keya;
  if (frame < 120) return 0;
  const int step = (frame - 120) / 40, into = (frame - 120) % 40;
  if (into < 5) return keya;
  if (into >= 10) {
    const uint32_t directions[] = {keyright, keyup, keyleft, keydown};
    return directions[step % 4];
  }
  return 0;
}
