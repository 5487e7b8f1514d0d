// Cleaning up before Ctrl-C, quit, terminate or hang-up ends the tool.
#pragma once

#include <csignal>

// While it lives, each ending signal that is not ignored first runs cleanup, which must be
// safe in a signal handler, then takes its usual course. Only one guard lives at a time.
struct endingsignalguard {
  explicit endingsignalguard(void (*cleanup)());
  ~endingsignalguard();
  struct sigaction saved[4];
};
