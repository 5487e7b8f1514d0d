// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Cleaning up before Ctrl-C, quit, terminate or hang-up ends the tool, and
// taking the program the tool waits for along.
#pragma once

#include <csignal>
#include <sys/types.h>

// Adds a cleanup, which must be safe in a signal handler, to run when an ending signal is
// about to end the tool. Cleanups run newest first. A signal that was ignored when the
// tool first needed it (a hang-up under nohup) stays ignored.
void addendingcleanup(void (*cleanup)());

// Takes a cleanup added earlier away again; once no cleanup and no waited-for program is
// left, the signals get their old handling back.
void removeendingcleanup(void (*cleanup)());

// Adds Ctrl-C, quit, terminate and hang-up to a signal set.
void addendingsignals(sigset_t &set);

// Keeps the ending signals (and one more signal, when given) away while it lives.
struct endingsignalsblocked {
  explicit endingsignalsblocked(int also = 0);
  ~endingsignalsblocked();
  endingsignalsblocked(const endingsignalsblocked &) = delete;
  endingsignalsblocked &operator=(const endingsignalsblocked &) = delete;
  sigset_t previous;
};

// While it lives, an ending signal that reaches the tool reaches program (a child process
// the tool waits for) too, unless the terminal sent it to both; before anything else of its
// ending the tool waits for program to end, two seconds at most, then kills it.
struct endingsignalchild {
  explicit endingsignalchild(pid_t program);
  ~endingsignalchild();
  endingsignalchild(const endingsignalchild &) = delete;
  endingsignalchild &operator=(const endingsignalchild &) = delete;
};

// Runs cleanup before an ending signal ends the tool, for as long as the guard lives.
struct endingsignalguard {
  explicit endingsignalguard(void (*cleanup)()) : guarded(cleanup) { addendingcleanup(cleanup); }
  ~endingsignalguard() { removeendingcleanup(guarded); }
  endingsignalguard(const endingsignalguard &) = delete;
  endingsignalguard &operator=(const endingsignalguard &) = delete;
  void (*guarded)();
};
