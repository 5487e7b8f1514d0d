// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// A failed assert: the C library's assert macro hands the expression, the
// file, the line and the function to __assert_func (or, in older code, to
// __assert, without the function), which stops the program with all four
// on the stop screen instead of printing them to standard error.
#include "runtime.h"
#include "stoplayout.h"

extern "C" {

// A failed assert(expression) at file:line in function (null when unknown).
// NOLINTNEXTLINE(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp): the C library's name
[[noreturn]] void __assert_func(const char *file, int line, const char *function, const char *expression);

// The same without the function.
[[noreturn]] void __assert(const char *expression, const char *file, int line);  // NOLINT(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
}

void __assert_func(const char *file, int line, const char *function, const char *expression) {
  const uintptr_t args[] = {reinterpret_cast<uintptr_t>(expression ? expression : "?"),
                            reinterpret_cast<uintptr_t>(file ? file : "?"), static_cast<uintptr_t>(line),
                            reinterpret_cast<uintptr_t>(function)};
  kitruntime::message details;
  kitruntime::format(details, "Expression: \3\nFile: \3, line \2", args);
  if (function) kitruntime::format(details, "\nFunction: \3", args + 3);
  kitruntime::stop(stoplayout::assertfailed, "Assertion failed", details.text, 134);
}

void __assert(const char *expression, const char *file, int line) { __assert_func(file, line, nullptr, expression); }
