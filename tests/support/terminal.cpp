// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
#include "terminal.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>

// Runs a program on a pseudo-terminal, types keys at it and records what came back, with helpers
// to judge the record. runonterminal forks a child onto the slave side; the parent then reads the
// master into result.screen and tries the next step's moment against it, until the terminal is let
// go. lastsgr and countof search such a text, and samemodes compares two recorded modes.
terminalrun runonterminal(const std::string &folder, const std::vector<std::string> &environment,
                          const std::vector<terminalstep> &steps, const std::vector<std::string> &command) {
  // argv points into these copies, so words must stay unchanged until execv.
  std::vector<std::string> words = command;
  std::vector<char *> argv;
  for (std::string &word : words)
    argv.push_back(word.data());
  argv.push_back(nullptr);

  terminalrun result{};
  int master, slave;
  winsize size = {24, 80, 0, 0};
  if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) {
    result.status = -1;
    return result;
  }
  tcgetattr(master, &result.found);
  pid_t child = fork();
  if (child == 0) {
    close(master);
    if (login_tty(slave) != 0 || chdir(folder.c_str()) != 0)
      _exit(126);
    for (const std::string &entry : environment) {
      if (entry.find('=') == std::string::npos)
        unsetenv(entry.c_str());
      else
        putenv(const_cast<char *>(entry.c_str()));
    }
    execv(argv[0], argv.data());
    _exit(127);
  }
  // With the parent's copy of the slave still open, read would not report the end once the program
  // has gone.
  close(slave);

  size_t next = 0;
  char buffer[4096];
  for (;;) {
    // Short polls: some moments (a file appearing) come without output.
    pollfd terminal = {master, POLLIN, 0};
    int ready = poll(&terminal, 1, 2);
    if (ready < 0 && errno != EINTR)
      break;
    if (ready > 0) {
      ssize_t got = read(master, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR)
        continue;
      if (got <= 0)
        break;  // EIO once the tool and everything it started have let go of the terminal
      result.screen.append(buffer, static_cast<size_t>(got));
    }
    // This is tried after a poll without output too, and at most one step is typed a round, so
    // later steps see fresh output first.
    if (next < steps.size() && steps[next].when(result.screen, child)) {
      termios now;
      tcgetattr(master, &now);
      result.beforeeach.push_back(now);
      const std::string &keys = steps[next].keys;
      if (write(master, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size()))
        break;
      next++;
    }
  }
  // Stays false when the program ended before its last step or a write fell short.
  result.typed = next == steps.size();
  if (!result.beforeeach.empty())
    result.beforetyping = result.beforeeach.front();
  tcgetattr(master, &result.afterwards);
  int waitstatus;
  waitpid(child, &waitstatus, 0);
  result.status = WIFEXITED(waitstatus) ? WEXITSTATUS(waitstatus) : 128 + WTERMSIG(waitstatus);
  close(master);
  return result;
}

std::string lastsgr(const std::string &screen) {
  std::string last;
  // In ESC[1;31m the first character that is neither digit nor semicolon is m, so it is kept;
  // ESC[2J stops at J and is passed over.
  for (size_t at = screen.find("\x1b["); at != std::string::npos; at = screen.find("\x1b[", at + 1)) {
    size_t end = screen.find_first_not_of("0123456789;", at + 2);
    if (end != std::string::npos && screen[end] == 'm')
      last = screen.substr(at, end + 1 - at);
  }
  return last;
}

size_t countof(const std::string &screen, const std::string &piece) {
  size_t count = 0;
  // Matches do not overlap: "aa" counts twice in "aaaa" but once in "aaa".
  for (size_t at = screen.find(piece); at != std::string::npos; at = screen.find(piece, at + piece.size()))
    count++;
  return count;
}

bool samemodes(const termios &a, const termios &b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
         std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}
