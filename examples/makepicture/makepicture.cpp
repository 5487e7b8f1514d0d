// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// makepicture: writes examples/hello's ee.dat, a small picture in the format
// hello's main.cpp reads: "KWTP", width, height (16 bits each, little-endian),
// BGR555 pixels row by row, then the 32-bit check value over the pixels.
// The picture: a sky that darkens upwards, a sun in the top right corner, a
// green hill, the letters KWT and a white frame, all asymmetric so that a
// shifted or mirrored image shows.
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

const int width = 48;
const int height = 32;

// A BGR555 colour from 5-bit red, green and blue.
std::uint16_t colour(int r, int g, int b) { return static_cast<std::uint16_t>(b << 10 | g << 5 | r); }

// 5x5 letters, one row a string, '#' for a lit pixel.
const char *const letters[3][5] = {
    {"#..#.", "#.#..", "##...", "#.#..", "#..#."},  // K
    {"#...#", "#...#", "#.#.#", "##.##", "#...#"},  // W
    {"#####", "..#..", "..#..", "..#..", "..#.."},  // T
};

// Paints the scene into pixels.
std::vector<std::uint16_t> paint() {
  std::vector<std::uint16_t> pixels(width * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint16_t c = colour(4 + y / 3, 10 + y / 2, 31);
      int sx = x - 42, sy = y - 7;
      if (sx * sx + sy * sy <= 13) c = colour(31, 28, 4);
      int hill = 24 - (x * (48 - x)) / 100;
      if (y >= hill) c = colour(4, 18 + (y - hill) / 2, 6);
      if (x == 0 || y == 0 || x == width - 1 || y == height - 1) c = colour(31, 31, 31);
      pixels[y * width + x] = c;
    }
  }
  for (int l = 0; l < 3; ++l)
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < 5; ++col)
        if (letters[l][row][col] == '#')
          for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx)
              pixels[(4 + row * 2 + dy) * width + 3 + l * 12 + col * 2 + dx] = colour(31, 8, 4);
  return pixels;
}

// The check value hello's main.cpp computes: times 31 plus each pixel.
std::uint32_t picturecheck(const std::vector<std::uint16_t> &pixels) {
  std::uint32_t check = 0x4B575450;
  for (std::uint16_t p : pixels) check = check * 31 + p;
  return check;
}

// Appends a little-endian value of the given byte count.
void putle(std::vector<unsigned char> &out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: makepicture OUT\n");
    return 2;
  }
  std::vector<std::uint16_t> pixels = paint();
  std::vector<unsigned char> out = {'K', 'W', 'T', 'P'};
  putle(out, width, 2);
  putle(out, height, 2);
  for (std::uint16_t p : pixels) putle(out, p, 2);
  putle(out, picturecheck(pixels), 4);
  std::FILE *file = std::fopen(argv[1], "wb");
  if (!file || std::fwrite(out.data(), 1, out.size(), file) != out.size() || std::fclose(file) != 0) {
    std::fprintf(stderr, "makepicture: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
