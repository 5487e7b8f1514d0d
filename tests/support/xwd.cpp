// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// The dump: a header of 25 big-endian 32-bit fields (its own size first, the window's
// name after them), a colour table of 12-byte entries, then the pixel rows, each
// bytes_per_line long, every pixel a bits_per_pixel wide word in the given byte order
// whose channels the red, green and blue masks pick out.
#include "xwd.h"

#include <cstddef>
#include <cstdint>

namespace {

// Where the header's fields stand, counted in 32-bit words.
enum field : std::size_t {
  headersizefield = 0,
  versionfield = 1,
  formatfield = 2,
  widthfield = 4,
  heightfield = 5,
  byteorderfield = 7,
  bitsperpixelfield = 11,
  bytesperlinefield = 12,
  redmaskfield = 14,
  greenmaskfield = 15,
  bluemaskfield = 16,
  colourcountfield = 19,
  fieldcount = 25,
};

// The big-endian 32-bit word at offset.
std::uint32_t bigword(const std::string &data, std::size_t offset) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(data[offset + i]);
  return value;
}

// The pixel of size bytes at offset, in the dump's byte order.
std::uint32_t pixelword(const std::string &data, std::size_t offset, std::size_t size, bool msbfirst) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < size; ++i) {
    std::size_t at = msbfirst ? offset + i : offset + size - 1 - i;
    value = value << 8 | static_cast<unsigned char>(data[at]);
  }
  return value;
}

// How far a mask's lowest set bit stands from bit 0.
unsigned maskshift(std::uint32_t mask) {
  unsigned shift = 0;
  while (shift < 32 && !(mask >> shift & 1)) ++shift;
  return shift;
}

// Whether a mask picks out 8 bits in a row.
bool eightbits(std::uint32_t mask) {
  return mask != 0 && mask >> maskshift(mask) == 0xFF;
}

}  // namespace

bool readxwd(const std::string &dump, picture &image, std::string &error) {
  if (dump.size() < fieldcount * 4) {
    error = "too short for a window dump header";
    return false;
  }
  auto header = [&](field which) { return bigword(dump, which * 4); };
  if (header(versionfield) != 7 || header(formatfield) != 2) {
    error = "not a version 7 dump in ZPixmap format";
    return false;
  }
  std::uint32_t bits = header(bitsperpixelfield);
  std::uint32_t masks[3] = {header(redmaskfield), header(greenmaskfield), header(bluemaskfield)};
  if ((bits != 24 && bits != 32) || !eightbits(masks[0]) || !eightbits(masks[1]) || !eightbits(masks[2])) {
    error = "not a true-colour dump with 8 bits a channel";
    return false;
  }
  std::size_t width = header(widthfield), height = header(heightfield);
  std::size_t perline = header(bytesperlinefield), pixelsize = bits / 8;
  std::size_t start = std::size_t{header(headersizefield)} + std::size_t{header(colourcountfield)} * 12;
  if (perline < width * pixelsize || dump.size() < start + perline * height) {
    error = "the dump ends before its last row";
    return false;
  }
  bool msbfirst = header(byteorderfield) == 1;
  image.width = static_cast<unsigned>(width);
  image.height = static_cast<unsigned>(height);
  image.rgb.clear();
  image.rgb.reserve(width * height * 3);
  for (std::size_t y = 0; y < height; ++y)
    for (std::size_t x = 0; x < width; ++x) {
      std::uint32_t pixel = pixelword(dump, start + y * perline + x * pixelsize, pixelsize, msbfirst);
      for (std::uint32_t mask : masks)
        image.rgb.push_back(static_cast<unsigned char>((pixel & mask) >> maskshift(mask)));
    }
  return true;
}
