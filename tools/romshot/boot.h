// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Booting a ROM in mGBA's emulator core, headless, and taking its picture.
#pragma once

#include "picture.h"

#include <cstdint>
#include <string>
#include <vector>

// A line the program sent through mGBA's debug output: the level it asked
// for (0 fatal, 1 error, 2 warning, 3 information, 4 debug) and the text.
struct debugline {
  int level = 0;
  std::string text;
};

// What one emulator run saw: the header as mGBA reads it, the last frame,
// whether the CPU was waiting in the BIOS's Halt at the end, the lines the
// program sent through the debug output, how many frames ran and what
// IWRAM held at the end.
struct bootresult {
  bool ok = false;
  std::string error;
  std::string title;
  std::string code;
  picture frame;
  bool halted = false;
  std::vector<debugline> debuglines;
  int frames = 0;
  std::vector<std::uint8_t> iwram;  // 32 KiB from 0x03000000
};

// What working RAM holds when the ROM starts.
enum class startingram {
  asreset,  // whatever mGBA's reset leaves there (zeros)
  junk,     // a non-zero pattern in every word of EWRAM, and of IWRAM below the BIOS's top 0x60 bytes
};

// How the image is put into the machine.
enum class loadas {
  detect,     // as mGBA chooses from the image (a multiboot image goes to EWRAM)
  cartridge,  // in the cartridge slot, whatever the image looks like
  multiboot,  // into EWRAM, as the BIOS does with a multiboot transfer; no cartridge
};

// Loads the ROM at path, runs it for the given number of frames and keeps
// the last frame. No BIOS is used. Junk in working RAM spares a multiboot
// image loaded into EWRAM.
bootresult bootrom(const std::string &path, int frames, startingram ram = startingram::asreset,
                   loadas load = loadas::detect);

// Loads the ROM at path and runs it frame by frame until a frame ends with
// the CPU waiting in the BIOS's Halt, or for at most maxframes frames (then
// halted stays false: the run timed out). Otherwise as bootrom. Runs on
// several threads at once each collect their own debug lines.
bootresult bootuntilhalt(const std::string &path, int maxframes, startingram ram = startingram::asreset,
                         loadas load = loadas::detect);

// Whether mGBA takes the image at path for a multiboot image.
bool looksmultiboot(const std::string &path);
