// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// The calls C++ makes when a virtual function that cannot be called is:
// each stops the program at once, saying which, where the C++ library's
// own would print a line to standard error and call std::terminate.
#include "runtime.h"
#include "stoplayout.h"

extern "C" {

// Called through a vtable entry for a pure virtual function: a call from a
// constructor or destructor of the class, or through a destroyed object.
[[noreturn]] void __cxa_pure_virtual() {  // NOLINT(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
  kitruntime::stop(stoplayout::terminated, "Pure virtual function called",
                   "A pure virtual function was called: from a constructor or destructor of its class, or "
                   "through an object already destroyed.",
                   134);
}

// Called through a vtable entry for a deleted virtual function.
[[noreturn]] void __cxa_deleted_virtual() {  // NOLINT(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
  kitruntime::stop(stoplayout::terminated, "Deleted virtual function called",
                   "A deleted virtual function was called.", 134);
}
}
