// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// A picture in memory and its PNG files.
#pragma once

#include <string>
#include <vector>

// An RGB picture, 3 bytes a pixel, rows from the top.
struct picture {
  unsigned width = 0;
  unsigned height = 0;
  std::vector<unsigned char> rgb;
};

// Writes a picture as a PNG file; on failure returns false and says why.
bool writepng(const std::string &path, const picture &image, std::string &error);

// Reads a PNG file into a picture; on failure returns false and says why.
bool readpng(const std::string &path, picture &image, std::string &error);

// Counts the pixels in which two pictures of the same size differ; a size
// mismatch counts every pixel of the larger one.
unsigned long differentpixels(const picture &a, const picture &b);

// The colour of one pixel as 0xRRGGBB.
unsigned long pixelat(const picture &image, unsigned x, unsigned y);

// The 0xRRGGBB colour mGBA shows for a GBA BGR555 colour (each 5-bit channel
// c becomes c << 3 | c >> 2, as measured).
unsigned long showncolour(unsigned bgr555);
