// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Thread-local storage check, run in the emulator over junk-filled RAM:
// errno (which the C library keeps there) and the program's own
// thread_local variables work from the first line of the program, in a
// cartridge image and, with the test's prelude, in a multiboot image or
// with .data in EWRAM. Squares (see checks.h):
//   0 errno set by strtol past long's range reads back as ERANGE
//   1 errno set by the program reads back, and a successful call keeps it
//   2 an initialised thread_local holds its value (copied at start-up)
//   3 a thread_local array without initialiser is zero
//   4 thread_local variables hold what is written, apart from each other
//   5 a static constructor saw the initialised value and errno at 0
//   6 variables of the initial-exec, global-dynamic and local-dynamic
//     models hold their values and what is written

#include "checks.h"

#include <errno.h>
#include <stdlib.h>

namespace {

thread_local long long initialised = 0x1122334455667788ll;
// The same reached through the other models, which the kit links too.
__thread int initialexec __attribute__((tls_model("initial-exec"))) = 11;
__thread int globaldynamic __attribute__((tls_model("global-dynamic"))) = 22;
__thread int localdynamic __attribute__((tls_model("local-dynamic")));
thread_local int zeroed[40];
thread_local char small = 'k';

// What a static constructor saw, before main.
bool constructorsaw;

struct early {
  early() { constructorsaw = initialised == 0x1122334455667788ll && small == 'k' && errno == 0; }
};
early atstart;

bool erangeset() {
  errno = 0;
  long value = strtol("99999999999", nullptr, 10);
  return value == 2147483647l && errno == ERANGE;
}
bool errnokept() {
  errno = EDOM;
  long value = strtol("12", nullptr, 10);
  return value == 12 && errno == EDOM;
}
bool initialisedheld() { return initialised == 0x1122334455667788ll && small == 'k'; }
bool zeroes() {
  for (int value : zeroed)
    if (value != 0) return false;
  return true;
}
bool writable() {
  for (int i = 0; i < 40; ++i) zeroed[i] = i * 3;
  initialised = -1;
  small = 'z';
  errno = 0;
  bool ok = initialised == -1 && small == 'z' && errno == 0;
  for (int i = 0; i < 40; ++i) ok = ok && zeroed[i] == i * 3;
  return ok;
}
bool beforemain() { return constructorsaw; }
__attribute__((noinline)) int *where(int *variable) {
  __asm__ volatile("" : "+r"(variable));
  return variable;
}
bool othermodels() {
  bool ok = initialexec == 11 && globaldynamic == 22 && localdynamic == 0;
  localdynamic = 33;
  *where(&initialexec) += 1;
  return ok && localdynamic == 33 && initialexec == 12 && where(&globaldynamic) == &globaldynamic &&
         *where(&localdynamic) == 33;
}

bool (*const checks[])() = {erangeset, errnokept, initialisedheld, zeroes, writable, beforemain, othermodels};

}  // namespace

int main() {
  runchecks(checks);
  for (;;) {
    __asm__ volatile("" ::: "memory");
  }
}
