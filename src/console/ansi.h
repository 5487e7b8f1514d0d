// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Windows console attributes, titles and screen control as ANSI terminal sequences.
#pragma once

#include <cstddef>
#include <string>

// The longest SGR sequence sgrbytes writes.
constexpr std::size_t sgrmaxlength = 16;

// Writes the SGR sequence that shows text in the colours of a Windows console attribute into
// out (sgrmaxlength bytes, no terminating zero) and returns its length. Safe in a signal handler.
std::size_t sgrbytes(unsigned short attribute, char *out);

// The SGR sequence of a Windows console attribute, as a string.
std::string sgrsequence(unsigned short attribute);

// The OSC sequence that sets a terminal window's title.
std::string titlesequence(const char *title);

// Back to the terminal's own colours and attributes.
constexpr const char *resetsequence = "\x1b[0m";

// Pushes the window title on the terminal's title stack, and pops it back.
constexpr const char *titlesavesequence = "\x1b[22;0t";
constexpr const char *titlerestoresequence = "\x1b[23;0t";

// Cursor home and erase the visible screen; the scrollback stays.
constexpr const char *clearsequence = "\x1b[H\x1b[2J";

// Tells whether a terminal of type term understands escape sequences.
bool termunderstandsescapes(const char *term);

// Tells whether colour is wanted, from the NO_COLOR variable: only a non-empty value turns it off.
bool colourwanted(const char *nocolor);

// Tells whether a locale's character set (nl_langinfo(CODESET)) is UTF-8.
bool isutf8codeset(const char *codeset);

// The text with each byte 0x02 shown as U+263B, the black smiling face, in UTF-8.
std::string withsmiley(const char *text);
