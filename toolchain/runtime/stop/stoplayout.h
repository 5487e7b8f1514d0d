// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// How the stop screen is laid out: a band across the top with the first
// line of the stop (what happened) and the details below it, wrapped,
// in the glyphs of font.h, on the 240x160 screen in mode 3 (one BGR555
// halfword a pixel at 0x06000000). The runtime draws by these and the
// tests read the screen back by them. Also the kinds of stop a program's
// __gba_stop_hook receives.
#pragma once

namespace stoplayout {

// The kinds of stop, as a program's hook receives them.
constexpr int assertfailed = 1;
constexpr int aborted = 2;
constexpr int terminated = 3;
constexpr int stackoverflow = 4;
constexpr int signalled = 5;

// The screen in pixels.
constexpr int screenwidth = 240;
constexpr int screenheight = 160;

// A character's cell: the glyph at its top left, a column and two rows
// of space around it.
constexpr int cellwidth = 6;
constexpr int cellheight = 10;

// Characters on a line, and the left edge of the first.
constexpr int columns = 39;
constexpr int left = 3;

// The band: its height and the top of its line.
constexpr int bandheight = 14;
constexpr int titletop = 3;

// The details: the top of their first line and how many lines fit. When
// the details need more, the last line ends in "..." instead.
constexpr int detailstop = 18;
constexpr int rows = 14;

// The colours, BGR555: the screen, the band, and the text on both.
constexpr unsigned short background = 3 << 10 | 1 << 5 | 1;
constexpr unsigned short band = 2 << 10 | 2 << 5 | 22;
constexpr unsigned short text = 31 << 10 | 31 << 5 | 31;

static_assert(left * 2 + columns * cellwidth <= screenwidth, "the lines fit across the screen");
static_assert(detailstop + rows * cellheight <= screenheight, "the lines fit down the screen");

}  // namespace stoplayout
