/*
 * Runs a cleanup before an ending signal kills the process. The guard's constructor stores the
 * cleanup and swaps in a handler, keeping the old handling in saved for the destructor to put
 * back. The handler calls the cleanup, then raises the signal again under its default action.
 */
#include "shell/endingsignals.h"

namespace {

const int endingsignals[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};

void (*volatile pendingcleanup)() = nullptr;

void cleanupandreraise(int signal) {
  if (pendingcleanup != nullptr)
    pendingcleanup();
  struct sigaction fallback = {};
  fallback.sa_handler = SIG_DFL;
  sigaction(signal, &fallback, nullptr);
  // The signal is blocked while its own handler runs, so this one takes effect on return.
  raise(signal);
}

}  // namespace

static_assert(sizeof endingsignals / sizeof *endingsignals == sizeof endingsignalguard::saved /
                                                                    sizeof *endingsignalguard::saved);

endingsignalguard::endingsignalguard(void (*cleanup)()) {
  pendingcleanup = cleanup;
  struct sigaction handler = {};
  handler.sa_handler = cleanupandreraise;
  sigemptyset(&handler.sa_mask);
  for (size_t i = 0; i < sizeof endingsignals / sizeof *endingsignals; i++) {
    sigaction(endingsignals[i], nullptr, &saved[i]);
    if (saved[i].sa_handler != SIG_IGN)  // a hang-up ignored under nohup stays ignored
      sigaction(endingsignals[i], &handler, nullptr);
  }
}

endingsignalguard::~endingsignalguard() {
  // Handlers go before the pointer is cleared, so a signal arriving midway still finds its
  // cleanup.
  for (size_t i = 0; i < sizeof endingsignals / sizeof *endingsignals; i++)
    sigaction(endingsignals[i], &saved[i], nullptr);
  pendingcleanup = nullptr;
}
