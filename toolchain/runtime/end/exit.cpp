// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// The program's end, linked only into programs that can end: exit, called
// by the program or by the start-up code when AgbMain or main returns,
// and, last of all it does before _exit, the check of the stack guard and
// how deep the stack went (stop/stackguard.cpp). It is in lib/libkit.a: the start-up code calls
// __gba_after_entry, which a program whose entry never returns defines
// itself (the kit's compiler plugin sees to that), and the kit's gcc links
// with --wrap=exit, so that a call to exit anywhere brings this in and
// reaches exit through it.
#include "runtime.h"

#include <stdlib.h>

extern "C" {

// What the start-up code does when the program's entry returns status.
[[noreturn]] void __gba_after_entry(int status);  // NOLINT(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)

// exit, as the link renames it (--wrap), and the C library's own.
[[noreturn]] void __wrap_exit(int status);  // NOLINT(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
[[noreturn]] void __real_exit(int status);  // NOLINT(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)

// Stops the program with a stack overflow (stop/stackguard.cpp).
[[noreturn]] void __gba_stack_overflow(int where, uintptr_t sp);  // NOLINT(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
}

namespace {

// Checks the guard last of the destructor functions exit runs, after the
// program's own (the highest priority runs last), and logs how deep the
// stack went.
__attribute__((destructor(101))) void checkatend() {
  if (!kitruntime::stackguardintact()) __gba_stack_overflow(2, 0);
  kitruntime::logstackdeepest();
}

}  // namespace

void __gba_after_entry(int status) { exit(status); }

void __wrap_exit(int status) { __real_exit(status); }
