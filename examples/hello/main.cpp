// Hello, VelmoraGBA: shows the picture kept in ee.dat, which the build joins
// onto the end of the ROM image. The linker script marks that end with
// __rom_end, so the picture's first byte is there. If ee.dat is missing,
// short or damaged, a plain screen is shown instead.
//
// ee.dat, little-endian: "KWTP", width (16 bits), height (16 bits), then
// width*height pixels of 16 bits (BGR555, rows from the top), then a 32-bit
// check value over the pixels (see picturecheck).
//
// Hardware facts used: DISPCNT at 0x04000000 (bits 0-2 mode, bit 7 forced
// blank, bit 10 BG2 on), VCOUNT at 0x04000006, WAITCNT at 0x04000204 (0x4317:
// cartridge ROM at 3/1 wait states with the prefetch buffer on), mode 3 is a 240x160 BGR555
// bitmap at 0x06000000, the vertical blank starts at line 160.

#include <stdint.h>

// End of the ROM image, from the kit's linker script.
extern "C" const uint16_t __rom_end[];

namespace {

volatile uint16_t *const displaycontrol = reinterpret_cast<volatile uint16_t *>(0x04000000);
volatile uint16_t *const linecounter = reinterpret_cast<volatile uint16_t *>(0x04000006);
volatile uint16_t *const waitcontrol = reinterpret_cast<volatile uint16_t *>(0x04000204);
volatile uint16_t *const videoram = reinterpret_cast<volatile uint16_t *>(0x06000000);

const int screenwidth = 240;
const int screenheight = 160;
const uint16_t bitmapmode = 3;
const uint16_t forcedblank = 1 << 7;
const uint16_t backgroundtwo = 1 << 10;
const uint16_t fastrom = 0x4317;

// Colour of the screen shown when ee.dat cannot be used.
const uint16_t fallbackcolour = 10 << 10 | 4 << 5 | 4;

// The picture found after the ROM image, or width 0 when there is none.
struct picture {
  int width;
  int height;
  const uint16_t *pixels;
};

// Check value over the pixels: each step multiplies by 31 and adds a pixel.
uint32_t picturecheck(const uint16_t *pixels, int count) {
  uint32_t check = 0x4B575450;
  for (int i = 0; i < count; ++i) check = check * 31 + pixels[i];
  return check;
}

// Reads the picture's header and check value where the ROM image ends.
picture findpicture() {
  const uint16_t *at = __rom_end;
  picture none = {0, 0, 0};
  // "KWTP" read as two little-endian halfwords.
  if (at[0] != ('W' << 8 | 'K') || at[1] != ('P' << 8 | 'T')) return none;
  int width = at[2];
  int height = at[3];
  if (width < 1 || width > screenwidth || height < 1 || height > screenheight) return none;
  const uint16_t *pixels = at + 4;
  int count = width * height;
  uint32_t stored = uint32_t(pixels[count]) | uint32_t(pixels[count + 1]) << 16;
  if (stored != picturecheck(pixels, count)) return none;
  picture found = {width, height, pixels};
  return found;
}

// Fills the whole screen with one colour.
void fillscreen(uint16_t colour) {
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
  volatile uint16_t *line = videoram + top * screenwidth + left;
  for (int y = 0; y < p.height; ++y) {
    const uint16_t *row = p.pixels + y * p.width;
    for (int repeat = 0; repeat < scale; ++repeat, line += screenwidth) {
      volatile uint16_t *out = line;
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
