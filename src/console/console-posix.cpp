// The console on a POSIX terminal: attributes and title become escape sequences.
// Redirected output, TERM=dumb and NO_COLOR get plain text only.
#include "console/ansi.h"
#include "console/console.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

bool escapesallowed() {
  return isescapeterminal(STDOUT_FILENO) && std::getenv("NO_COLOR") == nullptr;
}

// Writes a sequence in line with the text before it, and flushes it so that a
// program started next writes in the new colours.
void writesequence(const std::string &sequence) {
  std::fputs(sequence.c_str(), stdout);
  std::fflush(stdout);
}

}  // namespace

void setcolor(unsigned short attribute) {
  if (escapesallowed())
    writesequence(sgrsequence(attribute));
}

void settitle(const char *title) {
  if (escapesallowed())
    writesequence(titlesequence(title));
}
