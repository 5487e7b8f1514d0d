// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// How the link's tools (gbastack, gbaplace) write figures and names in
// their messages: the digits in groups of three, "10,008", and a symbol as
// C++ spells it.
#pragma once

#include <cstdint>
#include <string>

// n with its digits grouped by commas.
std::string grouped(int64_t n);

// A symbol's name as C++ spells it (demangled), or as it is when it is not
// a C++ name.
std::string readable(const std::string &name);
