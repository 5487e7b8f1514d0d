@ Start-up code for a Game Boy Advance cartridge: the entry branch, room for
@ the cartridge header, then the steps that take the machine from reset to
@ main: stacks, working RAM cleared, .data and .ewram copied from ROM,
@ static constructors run; when main returns, exit with its result.
@ Memory map and stack addresses from the public hardware documentation:
@ cartridge ROM at 0x08000000, EWRAM 0x02000000-0x0203FFFF, IWRAM
@ 0x03000000-0x03007FFF, with the IRQ stack below 0x03007FA0 and the
@ user/system stack below 0x03007F00; from 0x03007FA0 up IWRAM belongs to
@ the BIOS (its supervisor stack and its words).

    .syntax unified
    .arm
    .section .crt0, "ax", %progbits
    .global _start
_start:
    b       start                   @ 0x00: entry; encodes as 0xEA in byte 3

    @ 0x04..0xBF: the cartridge header, filled in by the header fixer.
    .fill   0xB2 - 0x04, 1, 0       @ logo, title, game code, maker code
    .byte   0x96                    @ 0xB2: fixed value
    .fill   0xC0 - 0xB3, 1, 0       @ unit code .. reserved

    .align  2
    .global start
start:
    @ IRQ mode, its own stack. The CPU's IRQ bit stays clear: interrupts
    @ stay off until the program sets IE and IME itself.
    mov     r0, #0x12
    msr     cpsr_c, r0
    ldr     sp, =0x03007FA0
    @ System mode, the program's stack.
    mov     r0, #0x1F
    msr     cpsr_c, r0
    ldr     sp, =0x03007F00

    @ All of EWRAM, and IWRAM up to the BIOS's part, read zero from here on,
    @ whatever was there before: both stacks are still empty, and .bss and
    @ .sbss are cleared with the rest. The EWRAM bounds are immediates, not
    @ literals: mGBA takes a small image whose start-up code loads an EWRAM
    @ address from a literal for a multiboot image and runs it from EWRAM.
    mov     r0, #0x02000000
    mov     r1, #0x02040000
    bl      clear
    ldr     r0, =0x03000000
    ldr     r1, =0x03007FA0
    bl      clear

    @ Initialised IWRAM data (and IWRAM code) from its ROM copy.
    ldr     r0, =__data_lma
    ldr     r1, =__data_start
    ldr     r2, =__data_end
    bl      copywords
    @ Initialised EWRAM data from its ROM copy.
    ldr     r0, =__ewram_data_lma
    ldr     r1, =__ewram_data_start
    ldr     r2, =__ewram_data_end
    bl      copywords

    @ Static constructors, in link order.
    ldr     r4, =__preinit_array_start
    ldr     r5, =__preinit_array_end
    bl      callall
    ldr     r4, =__init_array_start
    ldr     r5, =__init_array_end
    bl      callall

    @ exit(main(0, 0)), as on any C platform: atexit handlers and static
    @ destructors run, then the kit's _exit stops the machine. ARMv4T has
    @ no blx, so set lr by hand and bx (ARM or Thumb).
    mov     r0, #0
    mov     r1, #0
    ldr     r3, =main
    mov     lr, pc
    bx      r3
    ldr     r3, =exit
    mov     lr, pc
    bx      r3
halt:
    b       halt

@ Zeroes memory from r0 up to r1, 32 bytes a step (both ends multiples of 32).
clear:
    mov     r2, #0
    mov     r3, #0
    mov     r4, #0
    mov     r5, #0
    mov     r6, #0
    mov     r7, #0
    mov     r8, #0
    mov     r9, #0
1:
    cmp     r0, r1
    stmialo r0!, {r2-r9}
    blo     1b
    bx      lr

@ Copies words from r0 to r1 until r1 reaches r2 (both ends word-aligned).
copywords:
    cmp     r1, r2
    ldrlo   r3, [r0], #4
    strlo   r3, [r1], #4
    blo     copywords
    bx      lr

@ Calls each function pointer from r4 up to r5.
callall:
    push    {lr}
1:
    cmp     r4, r5
    bhs     2f
    ldr     r3, [r4], #4
    mov     lr, pc
    bx      r3
    b       1b
2:
    pop     {lr}
    bx      lr

    .pool

@ The hooks newlib's __libc_init_array and __libc_fini_array call around
@ the init and fini arrays; this kit has nothing to do there. newlib
@ registers __libc_fini_array with atexit, so that exit runs the fini array
@ (C destructor functions), only when __libc_fini is defined.
    .section .text._init, "ax", %progbits
    .weak   _init
    .type   _init, %function
_init:
    bx      lr
    .section .text._fini, "ax", %progbits
    .weak   _fini
    .type   _fini, %function
    .global __libc_fini
_fini:
__libc_fini:
    bx      lr

@ The handle C++ gives __cxa_atexit for this program's static destructors.
    .section .rodata.dso_handle, "a", %progbits
    .align  2
    .global __dso_handle
    .hidden __dso_handle
__dso_handle:
    .word   0

@ The last section of the image: empty, it gives the linker script's
@ padding up to the 256-byte boundary at __rom_end a place in the image.
    .section .romend, "a", %progbits
