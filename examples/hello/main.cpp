// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Hello, VelmoraGBA: shows the picture kept in ee.dat, which the build joins
// onto the end of the ROM image. The linker script marks that end with
// __load_stop_appended, so the picture's first byte is there. If ee.dat is
// missing, short or damaged, a plain screen is shown instead.
//
// Plain C++98 without the C++ library, so that DevKit Advance's compiler
// and its 2003 C library build it as well as the kit does.
//
// ee.dat, little-endian: "KWTP", width (16 bits), height (16 bits), then
// width*height pixels of 16 bits (BGR555, rows from the top), then a 32-bit
// check value over the pixels (see picturecheck).
//
// Hardware facts used: DISPCNT at 0x04000000 (bits 0-2 mode, bit 7 forced
// blank, bit 10 BG2 on), VCOUNT at 0x04000006, WAITCNT at 0x04000204 (0x4317:
// cartridge ROM at 3/1 wait states with the prefetch buffer on), mode 3 is a 240x160 BGR555
// bitmap at 0x06000000, the vertical blank starts at line 160.

typedef unsigned short u16;
typedef unsigned int u32;

// End of the ROM image, from the linker script.
extern "C" const u16 __load_stop_appended[];

namespace {

volatile u16 *const displaycontrol = reinterpret_cast<volatile u16 *>(0x04000000);
volatile u16 *const linecounter = reinterpret_cast<volatile u16 *>(0x04000006);
volatile u16 *const waitcontrol = reinterpret_cast<volatile u16 *>(0x04000204);
volatile u16 *const videoram = reinterpret_cast<volatile u16 *>(0x06000000);

const int screenwidth = 240;
const int screenheight = 160;
const u16 bitmapmode = 3;
const u16 forcedblank = 1 << 7;
const u16 backgroundtwo = 1 << 10;
const u16 fastrom = 0x4317;

// Colour of the screen shown when ee.dat cannot be used.
const u16 fallbackcolour = 10 << 10 | 4 << 5 | 4;

// The picture found after the ROM image, or width 0 when there is none.
struct picture {
  int width;
  int height;
  const u16 *pixels;
};

// Check value over the pixels: each step multiplies by 31 and adds a pixel.
u32 picturecheck(const u16 *pixels, int count) {
  u32 check = 0x4B575450;
  for (int i = 0; i < count; ++i) check = check * 31 + pixels[i];
  return check;
}

// Reads the picture's header and check value where the ROM image ends.
picture findpicture() {
  const u16 *at = __load_stop_appended;
  picture none = {0, 0, 0};
  // "KWTP" read as two little-endian halfwords.
  if (at[0] != ('W' << 8 | 'K') || at[1] != ('P' << 8 | 'T')) return none;
  int width = at[2];
  int height = at[3];
  if (width < 1 || width > screenwidth || height < 1 || height > screenheight) return none;
  const u16 *pixels = at + 4;
  int count = width * height;
  u32 stored = u32(pixels[count]) | u32(pixels[count + 1]) << 16;
  if (stored != picturecheck(pixels, count)) return none;
  picture found = {width, height, pixels};
  return found;
}

// Fills the whole screen with one colour.
void fillscreen(u16 colour) {
  for (int i = 0; i < screenwidth * screenheight; ++i) videoram[i] = colour;
}

// Draws the picture as large as it fits, centred, on a black screen.
void drawpicture(const picture &p) {
  int scalex = screenwidth / p.width;
  int scaley = screenheight / p.height;
  int scale = scalex < scaley ? scalex : scaley;
  int left = (screenwidth - p.width * scale) / 2;
  int top = (screenheight - p.height * scale) / 2;
  if (p.width * scale < screenwidth || p.height * scale < screenheight) fillscreen(0);
  volatile u16 *line = videoram + top * screenwidth + left;
  for (int y = 0; y < p.height; ++y) {
    const u16 *row = p.pixels + y * p.width;
    for (int repeat = 0; repeat < scale; ++repeat, line += screenwidth) {
      volatile u16 *out = line;
      for (int x = 0; x < p.width; ++x)
        for (int k = 0; k < scale; ++k) *out++ = row[x];
    }
  }
}

// Waits for the start of the next vertical blank.
void waitforvblank() {
  while (*linecounter >= screenheight) {
  }
  while (*linecounter < screenheight) {
  }
}

}  // namespace

int main() {
  *waitcontrol = fastrom;
  *displaycontrol = forcedblank;
  picture p = findpicture();
  if (p.width > 0)
    drawpicture(p);
  else
    fillscreen(fallbackcolour);
  *displaycontrol = bitmapmode | backgroundtwo;
  for (;;) waitforvblank();
}
