// Running one of the kit's programs on a pseudo-terminal, as it runs when
// the tool is started from one, to see exactly what it writes there.
#pragma once

#include <string>
#include <vector>

// How a program on the terminal ended and every byte the terminal received.
struct terminaloutput {
  int status = -1;  // exit status, 128 + the signal's number when killed by one
  std::string screen;
};

// Runs program with args in folder on a fresh pseudo-terminal (standard
// input, output and error), with TERM=xterm-256color and GCC_COLORS unset,
// and waits for it to end.
terminaloutput runonterminal(const std::string &program, const std::vector<std::string> &args,
                             const std::string &folder);
