// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// SHA-256 digests, so tests can check known bytes by their published hash.
#pragma once

#include <cstddef>
#include <string>

// The SHA-256 digest of size bytes at data, as 64 lower-case hex digits; "" if it could not be made.
std::string sha256hex(const unsigned char *data, std::size_t size);
