// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// The picture every cartridge header carries at offset 0x04.
#pragma once

#include <cstddef>

// Length of the header logo in bytes.
constexpr std::size_t headerlogosize = 156;

// The header logo's bytes, as the console's boot code compares them.
extern const unsigned char headerlogo[headerlogosize];
