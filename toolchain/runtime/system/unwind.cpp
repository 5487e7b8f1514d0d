// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// A stand-in for the C++ unwinder's first personality routine, so that
// only a program that throws carries the unwinder (about 5 KiB). The
// unwinding table of every C++ function that calls something that may
// throw (a C library function among them) names a personality routine,
// most often this one, and that name alone would link the whole unwinder.
// A program that throws links it anyway, through __cxa_throw, and the
// unwinder's own routine, which is not weak, takes the place of this one.
// Without the unwinder nothing unwinds, so this is never called; if it
// were, it reports failure and the unwinding stops.
// Only the first routine is stood in for: the unwinder defines the other
// two (for larger frames) as weak, so a stand-in for them would win over
// the unwinder's own even where it is linked, and no exception thrown
// through such a frame would be caught.

extern "C" {

// The ARM EABI's first routine, by its name.
__attribute__((weak)) int __aeabi_unwind_cpp_pr0(int, void *, void *);  // NOLINT(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
}

namespace {

// _URC_FAILURE, the unwinder's answer for "cannot unwind here".
const int unwindfailure = 9;

}  // namespace

int __aeabi_unwind_cpp_pr0(int, void *, void *) { return unwindfailure; }
