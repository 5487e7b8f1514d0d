#include "console/ansi.h"

#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

// Windows orders the colour bits blue, green, red; ANSI orders them red, green, blue.
unsigned ansiindex(unsigned bits) {
  return ((bits & 1) << 2) | (bits & 2) | ((bits & 4) >> 2);
}

}  // namespace

std::string sgrsequence(unsigned short attribute) {
  unsigned foreground = (attribute & 0x08 ? 90 : 30) + ansiindex(attribute & 0x07);
  unsigned background = (attribute & 0x80 ? 100 : 40) + ansiindex((attribute >> 4) & 0x07);
  return "\x1b[0;" + std::to_string(foreground) + ";" + std::to_string(background) + "m";
}

std::string titlesequence(const char *title) {
  return std::string("\x1b]0;") + title + "\x07";
}

bool termunderstandsescapes(const char *term) {
  return term == nullptr || std::strcmp(term, "dumb") != 0;
}

bool isescapeterminal(int fd) {
  return isatty(fd) && termunderstandsescapes(std::getenv("TERM"));
}
