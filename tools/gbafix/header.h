// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// The cartridge header: its layout and the stamping of its fields.
#pragma once

#include "options.h"

#include <cstddef>

// Size of the cartridge header at the start of every ROM.
constexpr std::size_t headersize = 192;

// Offsets of the header's fields.
constexpr std::size_t logooffset = 0x04;
constexpr std::size_t titleoffset = 0xA0;
constexpr std::size_t codeoffset = 0xAC;
constexpr std::size_t makeroffset = 0xB0;
constexpr std::size_t fixedoffset = 0xB2;
constexpr std::size_t versionoffset = 0xBC;
constexpr std::size_t complementoffset = 0xBD;

// The value the header must hold at fixedoffset.
constexpr unsigned char fixedvalue = 0x96;

// The complement byte that makes 0x19 plus the bytes 0xA0..0xBD sum to zero.
unsigned char headercomplement(const unsigned char *header);

// Writes the requested fields, the logo, the fixed byte and the complement.
void stampheader(unsigned char *header, const fixoptions &options);
