// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Appended data and the image's footer, run in the emulator: data a program
// puts in .appended (or .appended.*) is the last thing in the image, after
// the footer, and is read where it lies; the footer's three words and the
// word at 0xE0 tell where it and the image end; data joined to the image
// (ee.dat) starts at __load_stop_appended. With MULTIBOOT defined the
// program is a multiboot image, whose appended data lies in EWRAM with the
// rest of the image; from a cartridge it finds ee.dat at __rom_end, and the
// square past the checks tells that it started from a cartridge.
// ee.dat for this program: the word "KWTD" (little-endian 0x4454574B).
// Squares (see checks.h):
//   0 .appended and .appended.* data read back, inside the image
//   1 both lie between __appended_start and __appended_end, which are their load addresses too
//   2 the footer, right before the appended data: its break, start and limit words
//   3 the word at 0xE0 holds the footer's address
//   4 the image ends at __load_stop_appended, on a 256-byte boundary
//   5 ee.dat at __load_stop_appended in a cartridge image; in a multiboot image
//     at __rom_end when started from a cartridge (nothing to find without one)

#include "checks.h"

#ifdef MULTIBOOT
LINKSWITCH(__gba_multiboot);
#endif

extern "C" {
extern const char __appended_start[], __appended_end[], __load_start_appended[], __load_stop_appended[];
extern const uint32_t __load_start_footer[], __load_stop_footer[];
extern const uint32_t __load_break_appended_ptr[], __load_start_appended_ptr[], __load_limit_appended_ptr[];
extern const char __image_start[], __image_end[], __rom_end[];
}

__attribute__((section(".appended.data"))) extern const uint32_t table[4] = {0xA1, 0xB2, 0xC3, 0xD4};
__attribute__((section(".appended"))) extern const char text[] = "appended";

namespace {

// volatile, so the compiler cannot turn the comparison back into one with the magic.
const volatile uint32_t notmagic = ~0x4454574Bu;

uintptr_t address(const void *p) { return reinterpret_cast<uintptr_t>(p); }
uint32_t word(const void *p) { return *static_cast<const volatile uint32_t *>(p); }
bool inimage(const void *p) { return address(p) >= address(__image_start) && address(p) < address(__image_end); }
bool inappended(const void *p) {
  return address(p) >= address(__appended_start) && address(p) < address(__appended_end);
}

bool readback() {
  const volatile uint32_t *entries = table;
  const volatile char *letters = text;
  return entries[0] == 0xA1 && entries[3] == 0xD4 && letters[0] == 'a' && letters[7] == 'd' && letters[8] == 0 &&
         inimage(table) && inimage(text);
}
bool bounds() {
  return inappended(table) && inappended(table + 3) && inappended(text) && inappended(text + 8) &&
         __appended_start == __load_start_appended && __appended_end == __load_stop_appended;
}
bool footer() {
  return address(__load_stop_footer) - address(__load_start_footer) == 12 &&
         address(__load_stop_footer) == address(__load_start_appended) &&
         __load_break_appended_ptr == __load_start_footer && __load_start_appended_ptr == __load_start_footer + 1 &&
         __load_limit_appended_ptr == __load_start_footer + 2 &&
         word(__load_break_appended_ptr) == address(__load_stop_appended) &&
         word(__load_start_appended_ptr) == address(__load_start_appended) &&
         word(__load_limit_appended_ptr) == address(__load_stop_appended);
}
bool headerword() { return word(__image_start + 0xE0) == address(__load_start_footer); }
bool imageend() { return __load_stop_appended == __image_end && address(__image_end) % 256 == 0; }
bool eedat() {
#ifdef MULTIBOOT
  if (!startedfromcartridge()) return true;
  return address(__rom_end) == 0x08000000 + (address(__load_stop_appended) - 0x02000000) &&
         ~word(__rom_end) == notmagic;
#else
  return __rom_end == __load_stop_appended && ~word(__load_stop_appended) == notmagic;
#endif
}

bool (*const checks[])() = {readback, bounds, footer, headerword, imageend, eedat};

}  // namespace

int main() {
  runchecks(checks);
#ifdef MULTIBOOT
  showstart(6);
#endif
  for (;;) {
    __asm__ volatile("" ::: "memory");
  }
}
