// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// The colour scheme: one Windows console attribute per kind of output.
#pragma once

constexpr unsigned short bannercolor = 0x6E;    // bright yellow on dark yellow
constexpr unsigned short progresscolor = 0x09;  // bright blue
constexpr unsigned short toolcolor = 0x0C;      // bright red: the toolchain's own output
constexpr unsigned short successcolor = 0x0A;   // bright green
constexpr unsigned short diagnosiscolor = 0x0B; // bright cyan
constexpr unsigned short promptcolor = 0x0D;    // bright magenta
constexpr unsigned short closingcolor = 0x5D;   // bright magenta on dark magenta
