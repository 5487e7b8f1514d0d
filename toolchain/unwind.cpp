// SPDX-License-Identifier: MIT
// Stand-ins for the C++ unwinder's personality routines, so that only a
// program that throws carries the unwinder (about 5 KiB). The unwinding
// tables of every C++ function that calls something that may throw (a C
// library function among them) name a personality routine, and that name
// alone would link the whole unwinder. A program that throws links it
// anyway, through __cxa_throw; its routines then take the place of these.
// Without it nothing unwinds, so these are never called; if one were, it
// reports failure and the unwinding stops.

extern "C" {

// The ARM EABI's three routines, by their names.
__attribute__((weak)) int __aeabi_unwind_cpp_pr0(int, void *, void *);  // NOLINT(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
__attribute__((weak)) int __aeabi_unwind_cpp_pr1(int, void *, void *);  // NOLINT(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
__attribute__((weak)) int __aeabi_unwind_cpp_pr2(int, void *, void *);  // NOLINT(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
}

namespace {

// _URC_FAILURE, the unwinder's answer for "cannot unwind here".
const int unwindfailure = 9;

}  // namespace

int __aeabi_unwind_cpp_pr0(int, void *, void *) { return unwindfailure; }
int __aeabi_unwind_cpp_pr1(int, void *, void *) { return unwindfailure; }
int __aeabi_unwind_cpp_pr2(int, void *, void *) { return unwindfailure; }
