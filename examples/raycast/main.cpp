// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Raycast: a maze seen from inside, drawn as fast as the GBA can, column by
// column, in the manner of the first-person games of the early nineties:
// for each column a ray is cast from the eye across the map's grid until
// it meets a wall, and the wall's column is drawn as high as it is near.
// The camera turns slowly by itself; the direction pad turns it (left,
// right) and walks (up, down). The arithmetic is in float, which the GBA
// has no hardware for: the compiler's library does it, as it did for the
// games of DevKit Advance's days. frames counts the frames drawn.
//
// Plain C++98 without the C++ library, so that DevKit Advance's compiler
// and its 2003 C library build it as well as the kit does.
//
// Hardware facts used: DISPCNT at 0x04000000 (mode 3 is a 240x160 BGR555
// bitmap at 0x06000000, bit 10 BG2 on), KEYINPUT at 0x04000130 (a bit clear
// while its key is down: 4 right, 5 left, 6 up, 7 down), WAITCNT at
// 0x04000204 (0x4317: cartridge ROM at 3/1 wait states with the prefetch
// buffer on).

typedef unsigned short u16;
typedef unsigned int u32;

namespace {

volatile u16 *const displaycontrol = reinterpret_cast<volatile u16 *>(0x04000000);
volatile u16 *const keys = reinterpret_cast<volatile u16 *>(0x04000130);
volatile u16 *const waitcontrol = reinterpret_cast<volatile u16 *>(0x04000204);
u16 *const videoram = reinterpret_cast<u16 *>(0x06000000);

const int screenwidth = 240;
const int screenheight = 160;
const int columns = 120;  // rays: each is two pixels wide
const u16 bitmapmode = 3;
const u16 backgroundtwo = 1 << 10;
const u16 fastrom = 0x4317;
const u16 keyright = 1 << 4, keyleft = 1 << 5, keyup = 1 << 6, keydown = 1 << 7;

// The maze, 16 by 16 cells: 0 is open floor, other numbers are walls of
// that colour.
const int mapsize = 16;
const unsigned char maze[mapsize][mapsize] = {
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {1, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 1},
    {1, 0, 0, 0, 0, 0, 2, 0, 0, 0, 3, 3, 3, 0, 0, 1}, {1, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 1},
    {1, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 1}, {1, 0, 0, 4, 4, 4, 0, 0, 2, 2, 0, 0, 0, 0, 0, 1},
    {1, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 4, 0, 1}, {1, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 1},
    {1, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 4, 0, 1}, {1, 0, 0, 0, 0, 3, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1},
    {1, 0, 3, 3, 0, 3, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, {1, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 2, 2, 0, 1},
    {1, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 1}, {1, 0, 0, 2, 2, 0, 0, 4, 4, 0, 0, 3, 0, 0, 0, 1},
    {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 1}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}};

// Wall colours (BGR555), lit and shaded, and the ceiling's and floor's.
const u16 litwall[5] = {0, 24 | 24 << 5 | 24 << 10, 28 | 8 << 5 | 6 << 10, 6 | 26 << 5 | 8 << 10,
                        6 | 12 << 5 | 28 << 10};
const u16 shadedwall[5] = {0, 16 | 16 << 5 | 16 << 10, 19 | 5 << 5 | 4 << 10, 4 | 17 << 5 | 5 << 10,
                           4 | 8 << 5 | 19 << 10};
const u16 ceiling = 4 | 4 << 5 | 6 << 10;
const u16 floorcolour = 10 | 9 << 5 | 7 << 10;

// The angles of a whole turn, and their sines, worked out at the start.
const int turn = 1024;
float sines[turn];

// sin(x) for x in [-pi, pi], by its Taylor series to x^11.
float taylorsine(float x) {
  float term = x, sum = x;
  for (int n = 1; n <= 5; ++n) {
    term = -term * x * x / float((2 * n) * (2 * n + 1));
    sum += term;
  }
  return sum;
}

void makesines() {
  const float pi = 3.14159265f;
  for (int i = 0; i < turn; ++i) {
    float x = float(i) * (2 * pi / float(turn));
    if (x > pi) x -= 2 * pi;
    sines[i] = taylorsine(x);
  }
}

float sine(int angle) { return sines[angle & (turn - 1)]; }
float cosine(int angle) { return sines[(angle + turn / 4) & (turn - 1)]; }

// The camera: where it stands, in cells, and where it looks, in turns / 1024.
struct camera {
  float x;
  float y;
  int angle;
};

// How far the wall is that a ray from the camera meets, going dx, dy,
// and what it is: its colour, and whether it was met on a side running
// north-south (drawn lit) or east-west (shaded).
struct hit {
  float distance;
  int wall;
  bool lit;
};

// Casts a ray across the grid, one cell boundary at a time (a digital
// differential analyser), until it enters a wall.
hit castray(const camera &c, float dx, float dy) {
  int cellx = int(c.x), celly = int(c.y);
  const float far = 1.0e6f;
  float stepx = dx == 0 ? far : (dx < 0 ? -1 / dx : 1 / dx);
  float stepy = dy == 0 ? far : (dy < 0 ? -1 / dy : 1 / dy);
  int dirx = dx < 0 ? -1 : 1, diry = dy < 0 ? -1 : 1;
  float nextx = dx < 0 ? (c.x - float(cellx)) * stepx : (float(cellx) + 1 - c.x) * stepx;
  float nexty = dy < 0 ? (c.y - float(celly)) * stepy : (float(celly) + 1 - c.y) * stepy;
  hit h = {far, 1, true};
  for (int steps = 0; steps < 64; ++steps) {
    bool acrossx = nextx < nexty;
    if (acrossx) {
      cellx += dirx;
      nextx += stepx;
    } else {
      celly += diry;
      nexty += stepy;
    }
    if (cellx < 0 || celly < 0 || cellx >= mapsize || celly >= mapsize) break;
    int wall = maze[celly][cellx];
    if (wall != 0) {
      h.distance = acrossx ? nextx - stepx : nexty - stepy;
      h.wall = wall;
      h.lit = acrossx;
      break;
    }
  }
  return h;
}

// Draws one column, two pixels wide: ceiling, the wall as high as it is
// near, floor.
void drawcolumn(int column, const hit &h) {
  int height = h.distance > 0.05f ? int(float(screenheight) / h.distance) : screenheight;
  if (height > screenheight) height = screenheight;
  int top = (screenheight - height) / 2;
  u32 wallpair = h.lit ? litwall[h.wall] : shadedwall[h.wall];
  wallpair |= wallpair << 16;
  const u32 ceilingpair = ceiling | u32(ceiling) << 16;
  const u32 floorpair = floorcolour | u32(floorcolour) << 16;
  u32 *pixel = reinterpret_cast<u32 *>(videoram) + column;
  for (int y = 0; y < screenheight; ++y, pixel += screenwidth / 2)
    *pixel = y < top ? ceilingpair : y < top + height ? wallpair : floorpair;
}

// Draws the view from the camera: one ray a column, spread over a field
// of view of about 60 degrees, corrected so that walls stay straight.
void drawview(const camera &c) {
  const float eyex = cosine(c.angle), eyey = sine(c.angle);
  const float planex = -eyey * 0.58f, planey = eyex * 0.58f;
  for (int column = 0; column < columns; ++column) {
    float across = 2 * float(column) / float(columns) - 1;
    hit h = castray(c, eyex + planex * across, eyey + planey * across);
    drawcolumn(column, h);
  }
}

// Whether the camera may stand at x, y: on open floor.
bool open(float x, float y) {
  int cellx = int(x), celly = int(y);
  return cellx >= 0 && celly >= 0 && cellx < mapsize && celly < mapsize && maze[celly][cellx] == 0;
}

// Turns and walks by the keys held; turns slowly without them.
void move(camera &c) {
  u16 down = u16(~*keys);
  if (!(down & (keyleft | keyright | keyup | keydown))) {
    c.angle += 2;
    return;
  }
  if (down & keyleft) c.angle -= 8;
  if (down & keyright) c.angle += 8;
  float walk = (down & keyup) ? 0.08f : (down & keydown) ? -0.08f : 0;
  float x = c.x + cosine(c.angle) * walk, y = c.y + sine(c.angle) * walk;
  if (open(x, c.y)) c.x = x;
  if (open(c.x, y)) c.y = y;
}

}  // namespace

// Frames drawn since the start.
volatile u32 frames;

int main() {
  *waitcontrol = fastrom;
  *displaycontrol = bitmapmode | backgroundtwo;
  makesines();
  camera c = {7.5f, 7.5f, 0};
  for (;;) {
    drawview(c);
    move(c);
    frames = frames + 1;
  }
}
