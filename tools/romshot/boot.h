// Booting a ROM in mGBA's emulator core, headless, and taking its picture.
#pragma once

#include "picture.h"

#include <string>

// What one emulator run saw: the header as mGBA reads it and the last frame.
struct bootresult {
  bool ok = false;
  std::string error;
  std::string title;
  std::string code;
  picture frame;
};

// Loads the ROM at path, runs it for the given number of frames and keeps
// the last frame. No BIOS is used.
bootresult bootrom(const std::string &path, int frames);
