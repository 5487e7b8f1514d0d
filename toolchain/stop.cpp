// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// How a program stops. exit (after the atexit handlers and static
// destructors) and abort both end in _exit, which turns interrupts off and
// waits in the BIOS's low-power Halt for good: the screen keeps its last
// picture. abort reaches it through the C library's raise, which asks
// getpid and kill to deliver SIGABRT to this program.
// Hardware facts: IE at 0x04000200, IME at 0x04000208; the BIOS call Halt
// (SWI 0x02) waits until an interrupt enabled in IE is requested, so with
// IE clear it never returns.
#include <errno.h>
#include <stdint.h>

extern "C" {

// Stops the program for good; the status has nowhere to go.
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

void _exit(int) {
  *interruptmaster = 0;
  *interruptenable = 0;
  for (;;) halt();
}

int kill(int pid, int sig) {
  if (pid != thisprocess) {
    errno = ESRCH;
    return -1;
  }
  if (sig != 0) _exit(128 + sig);
  return 0;
}

int getpid() { return thisprocess; }
