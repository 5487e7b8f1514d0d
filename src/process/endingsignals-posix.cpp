// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
#include "process/endingsignals.h"

#include <cerrno>
#include <cstddef>
#include <ctime>
#include <sys/wait.h>

namespace {

const int endingsignals[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};
constexpr size_t signalcount = sizeof endingsignals / sizeof *endingsignals;

// Whether the handler is in place, and the handling each signal had before it was.
bool handling = false;
struct sigaction saved[signalcount];

// The cleanups to run, oldest first; only changed with the ending signals blocked.
void (*volatile cleanups[8])();
volatile sig_atomic_t cleanupcount = 0;

// The program the tool waits for, 0 when none.
volatile sig_atomic_t waitedchild = 0;

// How long an ending program is given before it is killed: 200 steps of 10 ms.
const int endingsteps = 200;
const long endingstepnanoseconds = 10'000'000;

// Whether child has ended (and is now reaped), or was never or is no longer ours to wait for.
bool ended(pid_t child) {
  int waitstatus;
  pid_t got;
  do
    got = waitpid(child, &waitstatus, WNOHANG);
  while (got < 0 && errno == EINTR);
  return got != 0;
}

// Sends the ending signal on to the waited-for program, unless the terminal sent it to the
// whole foreground group (the program has it already), and waits for the program to end;
// one that will not end within the bounded time is killed. Only async-signal-safe calls:
// a reaped child's number is never signalled, as it may already belong to another process.
void endwaitedchild(int signal, const siginfo_t *info) {
  pid_t child = waitedchild;
  if (child <= 0 || ended(child))
    return;
  if (info == nullptr || info->si_code != SI_KERNEL)
    kill(child, signal);
  for (int step = 0; step < endingsteps; step++) {
    if (ended(child))
      return;
    struct timespec pause = {0, endingstepnanoseconds};
    nanosleep(&pause, nullptr);
  }
  kill(child, SIGKILL);
  int waitstatus;
  while (waitpid(child, &waitstatus, 0) < 0 && errno == EINTR) {
  }
}

void cleanupandreraise(int signal, siginfo_t *info, void *) {
  endwaitedchild(signal, info);
  for (sig_atomic_t i = cleanupcount; i-- > 0;)
    cleanups[i]();
  struct sigaction fallback = {};
  fallback.sa_handler = SIG_DFL;
  sigaction(signal, &fallback, nullptr);
  (void)raise(signal);  // cannot fail for a signal that just arrived
}

// Puts the handler in place, unless it is; a signal that was ignored (a hang-up under
// nohup) stays ignored. With the ending signals blocked.
void takesignals() {
  if (handling)
    return;
  handling = true;
  struct sigaction handler = {};
  handler.sa_sigaction = cleanupandreraise;
  handler.sa_flags = SA_SIGINFO;
  sigemptyset(&handler.sa_mask);
  for (size_t i = 0; i < signalcount; i++) {
    sigaction(endingsignals[i], nullptr, &saved[i]);
    if (saved[i].sa_handler != SIG_IGN)
      sigaction(endingsignals[i], &handler, nullptr);
  }
}

// Gives the signals their old handling back once no cleanup and no waited-for program
// needs the handler. With the ending signals blocked.
void givebacksignals() {
  if (!handling || cleanupcount > 0 || waitedchild != 0)
    return;
  handling = false;
  for (size_t i = 0; i < signalcount; i++)
    sigaction(endingsignals[i], &saved[i], nullptr);
}

}  // namespace

void addendingsignals(sigset_t &set) {
  for (int signal : endingsignals)
    sigaddset(&set, signal);
}

endingsignalsblocked::endingsignalsblocked(int also) {
  sigset_t blocked;
  sigemptyset(&blocked);
  addendingsignals(blocked);
  if (also != 0)
    sigaddset(&blocked, also);
  sigprocmask(SIG_BLOCK, &blocked, &previous);
}

endingsignalsblocked::~endingsignalsblocked() {
  sigprocmask(SIG_SETMASK, &previous, nullptr);
}

void addendingcleanup(void (*cleanup)()) {
  endingsignalsblocked quiet;
  if (cleanupcount == sizeof cleanups / sizeof *cleanups)
    return;
  cleanups[cleanupcount] = cleanup;
  cleanupcount = cleanupcount + 1;
  takesignals();
}

// cppcheck-suppress constParameter ; a function pointer, there is nothing to make const
void removeendingcleanup(void (*cleanup)()) {
  endingsignalsblocked quiet;
  sig_atomic_t count = cleanupcount;
  sig_atomic_t at = count;
  while (at > 0 && cleanups[at - 1] != cleanup)
    at--;
  if (at == 0)
    return;
  for (sig_atomic_t i = at; i < count; i++)
    cleanups[i - 1] = cleanups[i];
  cleanupcount = count - 1;
  givebacksignals();
}

endingsignalchild::endingsignalchild(pid_t program) {
  endingsignalsblocked quiet;
  waitedchild = program;
  takesignals();
}

endingsignalchild::~endingsignalchild() {
  endingsignalsblocked quiet;
  waitedchild = 0;
  givebacksignals();
}
