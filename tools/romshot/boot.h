// Booting a ROM in mGBA's emulator core, headless, and taking its picture.
#pragma once

#include "picture.h"

#include <string>

// What one emulator run saw: the header as mGBA reads it, the last frame,
// and whether the CPU was waiting in the BIOS's Halt at the end.
struct bootresult {
  bool ok = false;
  std::string error;
  std::string title;
  std::string code;
  picture frame;
  bool halted = false;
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

// Whether mGBA takes the image at path for a multiboot image.
bool looksmultiboot(const std::string &path);
