// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Stamping the cartridge header's fields into its 192 bytes.
#include "header.h"

#include "logo.h"

#include <cstring>

namespace {

// Copies text into a field of the given width, zero-filling what is left.
void putfield(unsigned char *field, std::size_t width, const std::string &text) {
  std::memset(field, 0, width);
  std::memcpy(field, text.data(), text.size() < width ? text.size() : width);  // NOLINT(bugprone-not-null-terminated-result): a fixed-width field, zero-filled, not a C string
}

}  // namespace

unsigned char headercomplement(const unsigned char *header) {
  unsigned sum = 0x19;
  for (std::size_t i = titleoffset; i < complementoffset; ++i) sum += header[i];
  return static_cast<unsigned char>(0x100 - (sum & 0xFF));
}

void stampheader(unsigned char *header, const fixoptions &options) {
  std::memcpy(header + logooffset, headerlogo, headerlogosize);
  if (options.title) putfield(header + titleoffset, 12, *options.title);
  if (options.code) putfield(header + codeoffset, 4, *options.code);
  if (options.maker) putfield(header + makeroffset, 2, *options.maker);
  if (options.version) header[versionoffset] = *options.version;
  header[fixedoffset] = fixedvalue;
  header[complementoffset] = headercomplement(header);
}
