// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
#include "console/ansi.h"

#include <cstring>
#include <initializer_list>
#include <strings.h>

namespace {

// Windows orders the colour bits blue, green, red; ANSI orders them red, green, blue.
unsigned ansiindex(unsigned bits) {
  return ((bits & 1) << 2) | (bits & 2) | ((bits & 4) >> 2);
}

// Writes a number of up to three digits; returns how many characters it took.
std::size_t putnumber(unsigned number, char *out) {
  char digits[3];
  std::size_t count = 0;
  do {
    digits[count++] = static_cast<char>('0' + number % 10);
    number /= 10;
  } while (number != 0 && count < sizeof digits);
  for (std::size_t i = 0; i < count; i++)
    out[i] = digits[count - 1 - i];
  return count;
}

}  // namespace

std::size_t sgrbytes(unsigned short attribute, char *out) {
  unsigned foreground = (attribute & 0x08 ? 90 : 30) + ansiindex(attribute & 0x07);
  unsigned backgroundbits = (attribute >> 4) & 0x0F;
  // Black behind the text is the terminal's own background, whatever its theme.
  unsigned background = backgroundbits == 0 ? 49 : (backgroundbits & 0x08 ? 100 : 40) + ansiindex(backgroundbits & 0x07);
  std::size_t length = 0;
  for (char c : {'\x1b', '[', '0', ';'})
    out[length++] = c;
  length += putnumber(foreground, out + length);
  out[length++] = ';';
  length += putnumber(background, out + length);
  out[length++] = 'm';
  return length;
}

std::string sgrsequence(unsigned short attribute) {
  char sequence[sgrmaxlength];
  return std::string(sequence, sgrbytes(attribute, sequence));
}

std::string titlesequence(const char *title) {
  return std::string("\x1b]0;") + title + "\x07";
}

bool termunderstandsescapes(const char *term) {
  return term == nullptr || std::strcmp(term, "dumb") != 0;
}

bool colourwanted(const char *nocolor) {
  return nocolor == nullptr || *nocolor == '\0';
}

bool isutf8codeset(const char *codeset) {
  return codeset != nullptr && (strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "UTF8") == 0);
}

std::string withsmiley(const char *text) {
  std::string shown;
  for (const char *c = text; *c != '\0'; c++) {
    if (*c == '\x02')
      shown += "\xe2\x98\xbb";
    else
      shown += *c;
  }
  return shown;
}
