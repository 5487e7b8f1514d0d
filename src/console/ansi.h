// Windows console attributes and screen control as ANSI terminal sequences.
#pragma once

#include <string>

// The SGR sequence that shows text in the colours of a Windows console attribute.
std::string sgrsequence(unsigned short attribute);

// The OSC sequence that sets a terminal window's title.
std::string titlesequence(const char *title);

// The sequence that clears screen and scrollback and puts the cursor home.
constexpr const char *clearsequence = "\x1b[H\x1b[2J\x1b[3J";

// Tells whether a terminal of type term understands escape sequences.
bool termunderstandsescapes(const char *term);

// Tells whether the file descriptor is a terminal that understands escape sequences.
bool isescapeterminal(int fd);
