// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// The ROM image our fake objcopy writes as main.gba. Line ends, a DOS end-of-file
// mark and NULs among the bytes, so any text-mode step on the way to kwt.gba shows.
#pragma once

#include <string_view>

using namespace std::string_view_literals;

constexpr std::string_view fakeimage = "FAKEROM\0\r\n\x1A\xFF\n\r\0\x02 end"sv;
