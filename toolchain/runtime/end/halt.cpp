// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// How a program ends. exit (after the atexit handlers and static
// destructors) ends in _exit, which turns interrupts off and waits in the
// BIOS's low-power Halt for good: the screen keeps its last picture. A
// status other than 0 is written to mGBA's log first, as a warning. abort
// reaches kill through the C library's raise (SIGABRT, when the program
// has no handler of its own for it), and so does any signal a program
// raises without a handler: each is a stop (stop/stopscreen.cpp), which ends in
// _exit too.
// Hardware facts: IE at 0x04000200, IME at 0x04000208; the BIOS call Halt
// (SWI 0x02) waits until an interrupt enabled in IE is requested, so with
// IE clear it never returns.
#include "runtime.h"
#include "stoplayout.h"

#include <errno.h>
#include <signal.h>

extern "C" {

// Stops the program for good.
__attribute__((weak, noreturn)) void _exit(int status);

// Delivers sig to process pid: the only process is this program, which
// any signal but 0 stops.
__attribute__((weak)) int kill(int pid, int sig);

// This program's process number, the only one there is.
__attribute__((weak)) int getpid();
}

namespace {

volatile uint16_t *const interruptenable = reinterpret_cast<volatile uint16_t *>(0x04000200);
volatile uint16_t *const interruptmaster = reinterpret_cast<volatile uint16_t *>(0x04000208);

// The process number getpid gives and kill knows.
const int thisprocess = 1;

// Waits in the BIOS's Halt until an enabled interrupt is requested.
inline void halt() {
#ifdef __thumb__
  __asm__ volatile("swi 0x02" ::: "r0", "r1", "r2", "r3", "r12", "memory");
#else
  __asm__ volatile("swi 0x020000" ::: "r0", "r1", "r2", "r3", "r12", "memory");
#endif
}

}  // namespace

void _exit(int status) {
  kitruntime::logflush();
  if (status != 0 && !kitruntime::stopping()) {
    const uintptr_t args[] = {static_cast<uintptr_t>(status)};
    kitruntime::logformat(kitruntime::logwarning, "The program exited with status \2\n", args);
  }
  *interruptmaster = 0;
  *interruptenable = 0;
  for (;;) halt();
}

int kill(int pid, int sig) {
  if (pid != thisprocess) {
    errno = ESRCH;
    return -1;
  }
  if (sig == 0) return 0;
  if (sig == SIGABRT) kitruntime::stop(stoplayout::aborted, "Program aborted", "abort() was called.", 128 + sig);
  const uintptr_t args[] = {static_cast<uintptr_t>(sig)};
  kitruntime::message details;
  kitruntime::format(details, "raise(\2) was called, with no handler for the signal.", args);
  kitruntime::stop(stoplayout::signalled, "Stopped by a signal", details.text, 128 + sig);
}

int getpid() { return thisprocess; }
