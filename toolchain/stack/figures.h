// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// How the link's tools (gbastack, gbaplace) write a figure in their
// messages: the digits in groups of three, "10,008".
#pragma once

#include <cstdint>
#include <string>

// n with its digits grouped by commas.
std::string grouped(int64_t n);
