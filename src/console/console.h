// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// The console as the build run sees it: colour, message lines, title.
// One implementation per platform: console-win32.cpp, console-posix.cpp.
#pragma once

// Sets the text attribute (Windows console bits) for everything written from now on.
void setcolor(unsigned short attribute);

// Writes a message line: the text, a line end, then flushes standard output.
void writeline(const char *text);

// Writes a bare line end to standard output, without flushing.
void writelineend();

// Sets the console window title.
void settitle(const char *title);

// Hands the console back at the end of the run: a POSIX terminal gets its own colours and
// title again; the Windows console keeps the colour set last, as Windows tools leave it.
void restoreconsole();
