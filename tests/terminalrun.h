// The real binary on a fresh pseudo-terminal, with one key typed at a chosen moment.
#pragma once

#include <functional>
#include <sys/types.h>
#include <string>
#include <termios.h>
#include <vector>

// How a run on the terminal went.
struct terminalrun {
  int status;            // exit status, 128 + signal when killed
  bool typed;            // the key went in (its moment came before the tool ended)
  std::string screen;    // every byte the terminal received
  termios beforetyping;  // the terminal's mode just before the key went in
  termios afterwards;    // and once the tool had ended
};

// Runs the tool in folder on a pseudo-terminal. Environment entries NAME=value are added,
// a bare NAME is removed. Types key as soon as moment(screen so far, the tool's process) says so.
terminalrun runonterminal(const std::string &folder, const std::vector<std::string> &environment, char key,
                          const std::function<bool(const std::string &screen, pid_t tool)> &moment);
