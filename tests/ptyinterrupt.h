// Typing Ctrl-C into the real binary's terminal at a chosen moment.
#pragma once

#include <functional>
#include <string>
#include <vector>

// How an interrupted run went.
struct interruptedrun {
  int status;          // exit status, 128 + signal when killed
  bool typed;          // Ctrl-C was typed (the moment came before the tool ended)
  std::string screen;  // every byte the terminal received
};

// Runs the tool in folder on a fresh pseudo-terminal, with the NAME=value entries added to
// its environment, and types Ctrl-C (byte 0x03) as soon as moment() says so.
interruptedrun runandinterrupt(const std::string &folder, const std::vector<std::string> &environment,
                               const std::function<bool()> &moment);
