#include "process/endingsignals.h"

#include <cstddef>

namespace {

const int endingsignals[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};
constexpr size_t signalcount = sizeof endingsignals / sizeof *endingsignals;

// The handling each signal had before the first cleanup was added.
struct sigaction saved[signalcount];

// The cleanups to run, oldest first; only changed with the ending signals blocked.
void (*volatile cleanups[8])();
volatile sig_atomic_t cleanupcount = 0;

void cleanupandreraise(int signal) {
  for (sig_atomic_t i = cleanupcount; i-- > 0;)
    cleanups[i]();
  struct sigaction fallback = {};
  fallback.sa_handler = SIG_DFL;
  sigaction(signal, &fallback, nullptr);
  raise(signal);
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
  if (cleanupcount > 1)
    return;
  struct sigaction handler = {};
  handler.sa_handler = cleanupandreraise;
  sigemptyset(&handler.sa_mask);
  for (size_t i = 0; i < signalcount; i++) {
    sigaction(endingsignals[i], nullptr, &saved[i]);
    if (saved[i].sa_handler != SIG_IGN)
      sigaction(endingsignals[i], &handler, nullptr);
  }
}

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
  if (cleanupcount == 0)
    for (size_t i = 0; i < signalcount; i++)
      sigaction(endingsignals[i], &saved[i], nullptr);
}
