// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// The POSIX terminal behind standard output and input: the one place that writes escape
// sequences and changes terminal modes, and that gives the terminal back as it was found
// when the tool is stopped (Ctrl-Z) or ends, by its own hand or by a signal.
// Redirected output and TERM=dumb get no escape sequences; a non-empty NO_COLOR, no colours.
#pragma once

// Shows everything written from now on in the colours of a Windows console attribute.
void terminalcolor(unsigned short attribute);

// Sets the window title, first saving the one it had.
void terminaltitle(const char *title);

// Clears the visible screen, keeping the scrollback.
void terminalclear();

// Waits for one key on standard input, read raw and without echo when it is a terminal.
void terminalkey();

// Puts colours and window title back as they were found.
void terminalrestore();

// Tells whether standard output is a terminal that shows UTF-8 text.
bool terminalutf8();
