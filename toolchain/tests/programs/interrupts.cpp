// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Interrupt vector check, run in the emulator. The test puts a line
// "#define HANDLER n" before this file, for the way the program handles
// interrupts:
//   1 __interrupt_handler with C linkage, which the start-up code stores
//     in the BIOS's interrupt vector;
//   2 __interrupt_handler as a C++ function (_Z19__interrupt_handlerv);
//   3 a handler the program stores in the vector itself.
// The handler counts VBlank interrupts over ten frames. It also notes the
// stack it runs on. With "#define OWNSTACKS" the program has its own stack
// words: the IRQ stack below 0x03007F80 and its own below 0x03007E00;
// else the stacks are the kit's, below 0x03007FA0 and 0x03007F00.
// Squares (see checks.h):
//   0 the vector holds the handler
//   1 main runs on the program's stack
//   2 the handler counted the frames' VBlanks
//   3 the handler ran on the IRQ stack
// Hardware facts in hardware.h.

#include "checks.h"
#include "hardware.h"

#include <stdint.h>

namespace {

volatile int vblanks;
volatile uintptr_t irqstack;

void counted() {
  *interruptflags = 1;
  irqstack = stackhere();
  vblanks = vblanks + 1;
}

}  // namespace

#if HANDLER == 1
extern "C" void __interrupt_handler(void) { counted(); }
#define HANDLERADDRESS reinterpret_cast<uintptr_t>(&__interrupt_handler)
#elif HANDLER == 2
void __interrupt_handler() { counted(); }
#define HANDLERADDRESS reinterpret_cast<uintptr_t>(&__interrupt_handler)
#else
void ownhandler() { counted(); }
#define HANDLERADDRESS reinterpret_cast<uintptr_t>(&ownhandler)
#endif

#ifdef OWNSTACKS
// The program's own stacks: one word in ROM, one in initialised data.
extern "C" const uint32_t __sp_usr_initial_value = 0x03007E00;
uint32_t __sp_irq_initial_value = 0x03007F80;
const uintptr_t usertop = 0x03007E00, irqtop = 0x03007F80;
#else
const uintptr_t usertop = 0x03007F00, irqtop = 0x03007FA0;
#endif

int main() {
#if HANDLER == 3
  *interruptvector = HANDLERADDRESS;
#endif
  bool results[4];
  results[0] = *interruptvector == HANDLERADDRESS;
  uintptr_t userstack = stackhere();
  results[1] = userstack < usertop && userstack > usertop - 0x100;
  *dispstat = 1 << 3;
  *interruptenable = 1;
  *interruptmaster = 1;
  waitframes(10);
  *interruptmaster = 0;
  results[2] = vblanks >= 9 && vblanks <= 11;
  results[3] = irqstack < irqtop && irqstack > irqtop - 0x60;
  showchecks(results, 4);
  for (;;) {
    __asm__ volatile("" ::: "memory");
  }
}
