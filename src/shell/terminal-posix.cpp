// cls and pause: the two built-ins that talk to the terminal.
#include "shell/builtins.h"

#include "console/ansi.h"
#include "shell/endingsignals.h"

#include <cerrno>
#include <cstdio>
#include <termios.h>
#include <unistd.h>

namespace {

// The terminal mode to put back, also from a signal handler.
termios savedmode;

void restoreterminal() {
  tcsetattr(STDIN_FILENO, TCSANOW, &savedmode);
}

bool readonebyte(int fd) {
  char c;
  for (;;) {
    ssize_t got = read(fd, &c, 1);
    if (got >= 0 || errno != EINTR)
      return got == 1;
  }
}

// Reads one key raw and without echo, putting the terminal back afterwards, also on Ctrl-C.
void readkeyraw() {
  if (tcgetattr(STDIN_FILENO, &savedmode) != 0) {
    readonebyte(STDIN_FILENO);
    return;
  }
  endingsignalguard interruption(restoreterminal);
  termios raw = savedmode;
  raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  readonebyte(STDIN_FILENO);
  tcflush(STDIN_FILENO, TCIFLUSH);  // the rest of a multi-byte key is not for the next reader
  restoreterminal();
}

}  // namespace

int clearscreen(bool quiet) {
  if (!quiet && isescapeterminal(STDOUT_FILENO)) {
    std::fputs(clearsequence, stdout);
    std::fflush(stdout);
  }
  return 0;
}

int waitforkey(bool quiet) {
  if (!quiet) {
    std::fputs("Press any key to continue . . . ", stdout);
    std::fflush(stdout);
  }
  if (isatty(STDIN_FILENO))
    readkeyraw();
  else
    readonebyte(STDIN_FILENO);
  if (!quiet) {
    std::fputc('\n', stdout);
    std::fflush(stdout);
  }
  return 0;
}
