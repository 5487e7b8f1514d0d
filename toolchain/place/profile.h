// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// The profile run: the linked program boots headless in mGBA's core,
// gets the presses a person would give at a title screen and then in
// play (presses.cpp), and is sampled every few cycles for where the CPU
// is, but not while it waits halted (Halt, VBlankIntrWait). It runs for
// its time or until it ends, reads no input but the presses and leaves
// no file: mGBA writes no save file where none is asked for.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the run saw.
struct profile {
  bool ok = false;
  std::string error;
  std::vector<uint32_t> samples;  // where the CPU was, one address a sample
  uint64_t halted = 0;            // samples that found the CPU halted
  bool ended = false;             // the program ended (halted with its interrupts off)
  int frames = 0;
  std::vector<uint8_t> iwram;  // IWRAM at the end, 32 KiB from 0x03000000
};

// The keys held in frame frame of the run, as GBA KEYINPUT bits (set: held).
uint32_t keysatframe(int frame);

// How many frames the run lasts at most, and how many cycles apart its samples
// are.
const int profileframes = 360;
const int32_t sampleperiod = 1009;

// Runs the raw image at path (a cartridge image) as above.
profile runprofile(const std::string &path);
