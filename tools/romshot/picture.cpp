// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// PNG files through libpng's simplified interface.
#include "picture.h"

#include <png.h>

// Moves pictures between tightly packed RGB bytes and PNG files, and compares or picks out pixels
// in memory. Reading and writing both describe the layout to libpng in a png_image, which also
// carries back the message for a failure. The remaining functions rely on rgb holding width *
// height * 3 bytes.
bool writepng(const std::string &path, const picture &image, std::string &error) {
  png_image info{};
  info.version = PNG_IMAGE_VERSION;
  info.width = image.width;
  info.height = image.height;
  info.format = PNG_FORMAT_RGB;
  // libpng receives a bare pointer, so a short buffer would be read past its end.
  if (image.rgb.size() != static_cast<std::size_t>(image.width) * image.height * 3) {
    error = "picture has the wrong number of bytes";
    return false;
  }
  if (!png_image_write_to_file(&info, path.c_str(), 0, image.rgb.data(), 0, nullptr)) {
    error = "cannot write " + path + ": " + info.message;
    return false;
  }
  return true;
}

bool readpng(const std::string &path, picture &image, std::string &error) {
  png_image info{};
  info.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&info, path.c_str())) {
    error = "cannot read " + path + ": " + info.message;
    return false;
  }
  // The format must be set before PNG_IMAGE_SIZE, which depends on it; libpng then converts grey,
  // palette or alpha files to RGB.
  info.format = PNG_FORMAT_RGB;
  image.width = info.width;
  image.height = info.height;
  image.rgb.assign(PNG_IMAGE_SIZE(info), 0);
  if (!png_image_finish_read(&info, nullptr, image.rgb.data(), 0, nullptr)) {
    error = "cannot decode " + path + ": " + info.message;
    png_image_free(&info);
    return false;
  }
  return true;
}

unsigned long differentpixels(const picture &a, const picture &b) {
  if (a.width != b.width || a.height != b.height) {
    unsigned long sa = static_cast<unsigned long>(a.width) * a.height;
    unsigned long sb = static_cast<unsigned long>(b.width) * b.height;
    return sa > sb ? sa : sb;
  }
  unsigned long count = 0;
  for (std::size_t i = 0; i + 2 < a.rgb.size(); i += 3)
    if (a.rgb[i] != b.rgb[i] || a.rgb[i + 1] != b.rgb[i + 1] || a.rgb[i + 2] != b.rgb[i + 2]) ++count;
  return count;
}

unsigned long pixelat(const picture &image, unsigned x, unsigned y) {
  // x and y must lie inside the picture; at width 3, pixel (0, 1) starts at byte 9.
  std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 3;
  return static_cast<unsigned long>(image.rgb[at]) << 16 |
         static_cast<unsigned long>(image.rgb[at + 1]) << 8 | image.rgb[at + 2];
}

unsigned long showncolour(unsigned bgr555) {
  unsigned long rgb = 0;
  for (int shift = 0; shift < 15; shift += 5) {
    unsigned c = (bgr555 >> shift) & 0x1F;
    // Red, the lowest channel, moves to the top byte. Repeating the upper bits below makes 31
    // become 255, and 10 become 80 | 2 = 82.
    rgb |= static_cast<unsigned long>((c << 3) | (c >> 2)) << (16 - shift / 5 * 8);
  }
  return rgb;
}
