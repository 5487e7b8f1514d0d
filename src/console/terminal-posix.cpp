// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
#include "console/terminal.h"

#include "console/ansi.h"
#include "process/endingsignals.h"

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

// What the tool has changed on the terminal, read by the signal handlers.
volatile sig_atomic_t colourinforce = -1;  // the attribute set last; -1 while the terminal has its own
volatile sig_atomic_t titlesaved = 0;      // the user's title is on the terminal's title stack
volatile sig_atomic_t keyboardraw = 0;     // standard input is in raw mode, waiting for a key
termios cookedmode;                        // standard input's mode as found
termios rawmode;                           // and while waiting for a key
char titlebytes[512];                      // the sequence that set the title
size_t titlelength = 0;

// Whether the signal handlers are in place, and the stop handling they replaced.
bool holding = false;
struct sigaction savedstop;

bool escapesallowed() {
  return isatty(STDOUT_FILENO) && termunderstandsescapes(std::getenv("TERM"));
}

bool coloursallowed() {
  return escapesallowed() && colourwanted(std::getenv("NO_COLOR"));
}

// Writes bytes straight to standard output. Safe in a signal handler.
void writeraw(const char *bytes, size_t length) {
  while (length > 0) {
    ssize_t put = write(STDOUT_FILENO, bytes, length);
    if (put < 0 && errno == EINTR)
      continue;
    if (put <= 0)
      return;
    bytes += put;
    length -= static_cast<size_t>(put);
  }
}

void writeraw(const char *text) { writeraw(text, std::strlen(text)); }

// Writes a sequence in line with the text written before it.
void writesequence(const char *bytes, size_t length) {
  std::fflush(stdout);
  writeraw(bytes, length);
}

// Modes, colours and title back as they were found. Safe in a signal handler.
void giveback() {
  if (keyboardraw)
    tcsetattr(STDIN_FILENO, TCSANOW, &cookedmode);
  if (colourinforce >= 0)
    writeraw(resetsequence);
  if (titlesaved)
    writeraw(titlerestoresequence);
}

// Title, colours and modes as the tool had them before it was stopped. Safe in a signal handler.
void takeback() {
  if (titlesaved) {
    writeraw(titlesavesequence);
    writeraw(titlebytes, titlelength);
  }
  if (colourinforce >= 0) {
    char sequence[sgrmaxlength];
    writeraw(sequence, sgrbytes(static_cast<unsigned short>(colourinforce), sequence));
  }
  if (keyboardraw)
    tcsetattr(STDIN_FILENO, TCSANOW, &rawmode);
}

void onstop(int);

void catchstop() {
  struct sigaction handler = {};
  handler.sa_handler = onstop;
  sigemptyset(&handler.sa_mask);
  addendingsignals(handler.sa_mask);
  sigaction(SIGTSTP, &handler, nullptr);
}

// Ctrl-Z: gives the terminal back, stops, and takes it again when continued.
void onstop(int) {
  int savederrno = errno;
  giveback();
  struct sigaction fallback = {};
  fallback.sa_handler = SIG_DFL;
  sigaction(SIGTSTP, &fallback, nullptr);
  (void)raise(SIGTSTP);  // cannot fail for a valid signal
  // cppcheck-suppress unreachableCode ; raise(SIGTSTP) returns when the tool is continued
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);  // the tool stops here until it is continued
  sigprocmask(SIG_BLOCK, &stop, nullptr);
  catchstop();
  takeback();
  errno = savederrno;
}

// Puts the handlers in place that give the terminal back on a stop or an ending.
void hold() {
  if (holding)
    return;
  holding = true;
  addendingcleanup(giveback);
  sigaction(SIGTSTP, nullptr, &savedstop);
  if (savedstop.sa_handler != SIG_IGN)
    catchstop();
}

void release() {
  if (!holding)
    return;
  sigaction(SIGTSTP, &savedstop, nullptr);
  removeendingcleanup(giveback);
  holding = false;
}

// Keeps stop and ending signals away while the terminal's state changes.
struct signalsheld : endingsignalsblocked {
  signalsheld() : endingsignalsblocked(SIGTSTP) {}
};

bool readonebyte(int fd) {
  char c;
  for (;;) {
    ssize_t got = read(fd, &c, 1);
    if (got >= 0 || errno != EINTR)
      return got == 1;
  }
}

bool utf8locale() {
  const char *current = std::setlocale(LC_CTYPE, nullptr);
  std::string saved = current != nullptr ? current : "C";
  bool utf8 = std::setlocale(LC_CTYPE, "") != nullptr && isutf8codeset(nl_langinfo(CODESET));
  (void)std::setlocale(LC_CTYPE, saved.c_str());  // the locale it was, so valid
  return utf8;
}

}  // namespace

void terminalcolor(unsigned short attribute) {
  if (!coloursallowed())
    return;
  signalsheld held;
  hold();
  colourinforce = attribute;
  char sequence[sgrmaxlength];
  writesequence(sequence, sgrbytes(attribute, sequence));
}

void terminaltitle(const char *title) {
  if (!escapesallowed())
    return;
  std::string sequence = titlesequence(title);
  if (sequence.size() > sizeof titlebytes)
    return;
  signalsheld held;
  hold();
  if (!titlesaved) {
    writesequence(titlesavesequence, std::strlen(titlesavesequence));
    titlesaved = 1;
  }
  std::memcpy(titlebytes, sequence.data(), sequence.size());  // NOLINT(bugprone-not-null-terminated-result): bytes with their length in titlelength, not a C string
  titlelength = sequence.size();
  writesequence(titlebytes, titlelength);
}

void terminalclear() {
  if (escapesallowed())
    writesequence(clearsequence, std::strlen(clearsequence));
}

void terminalkey() {
  if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &cookedmode) != 0) {
    readonebyte(STDIN_FILENO);
    return;
  }
  rawmode = cookedmode;
  rawmode.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  rawmode.c_cc[VMIN] = 1;
  rawmode.c_cc[VTIME] = 0;
  bool washolding = holding;
  {
    signalsheld held;
    hold();
    keyboardraw = 1;
    tcsetattr(STDIN_FILENO, TCSANOW, &rawmode);
  }
  readonebyte(STDIN_FILENO);
  tcflush(STDIN_FILENO, TCIFLUSH);  // the rest of a multi-byte key is not for the next reader
  signalsheld held;
  tcsetattr(STDIN_FILENO, TCSANOW, &cookedmode);
  keyboardraw = 0;
  if (!washolding)
    release();
}

void terminalrestore() {
  std::fflush(stdout);
  signalsheld held;
  giveback();
  colourinforce = -1;
  titlesaved = 0;
  release();
}

bool terminalutf8() {
  static const bool utf8 = isatty(STDOUT_FILENO) && utf8locale();
  return utf8;
}
