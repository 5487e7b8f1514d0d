// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Thread-local variables reached in the general-dynamic and local-dynamic
// models, which a program asks for by hand (tls_model) or gets when
// compiled as position-independent code: the compiler calls
// __tls_get_addr with an entry of the global offset table, which the
// linker fills with the module (this program, the only one) and the
// variable's offset in the thread-local block. The block starts where the
// thread pointer says, past the thread control block the ARM EABI puts
// first (picolibc's _set_tls sets the pointer up so).

#include <stddef.h>

extern "C" {

// The thread pointer, from the C library.
void *__aeabi_read_tp();  // NOLINT(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)

// How far past the thread pointer the block starts, from the linker script.
extern char __arm32_tls_tcb_offset[];  // NOLINT(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)

// An entry of the global offset table for a thread-local variable.
struct tlsindex {
  // cppcheck-suppress unusedStructMember ; there is one module, this program
  size_t module;
  size_t offset;
};

// The address of the thread-local variable that index stands for.
__attribute__((weak)) void *__tls_get_addr(const tlsindex *index);  // NOLINT(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
}

void *__tls_get_addr(const tlsindex *index) {
  const size_t tcb = reinterpret_cast<size_t>(__arm32_tls_tcb_offset);
  return static_cast<char *>(__aeabi_read_tp()) + tcb + index->offset;
}
