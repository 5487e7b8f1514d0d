@ SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
@ SPDX-License-Identifier: MIT
@ Start-up code for a Game Boy Advance program: the entry branch, room for
@ the cartridge header and the multiboot header, then the steps that take
@ the machine from reset to the program: working RAM cleared, .iwram,
@ .data, .ewram and the first overlay of each kind copied from their load
@ copies, the stack guard, the stacks, the interrupt vector, static
@ constructors; then the program's entry, AgbMain or main, and exit when
@ it returns.
@ Memory map and stack addresses from the public hardware documentation:
@ cartridge ROM at 0x08000000, EWRAM 0x02000000-0x0203FFFF, IWRAM
@ 0x03000000-0x03007FFF, with the IRQ stack below 0x03007FA0 and the
@ user/system stack below 0x03007F00; from 0x03007FA0 up IWRAM belongs to
@ the BIOS: its supervisor stack, the interrupt flags it waits on at
@ 0x03007FF8 and the interrupt vector it calls at 0x03007FFC.
@ The linker script (commands/gba.ld) chooses what depends on the program: where the
@ image runs (__image_start), the words at 0xC0 and the interrupt vector.

    .syntax unified
    .arm

@ What fills the stack until it is used, and its guard (stop/stackguard.cpp).
    .set    STACKFILL, 0x57ACC0DE

    .section .crt0, "ax", %progbits
    .global _start
_start:
    b       cartstart               @ 0x00: entry; encodes as 0xEA in byte 3

    @ 0x04..0xBF: the cartridge header, filled in by the header fixer.
    .fill   0xB2 - 0x04, 1, 0       @ logo, title, game code, maker code
    .byte   0x96                    @ 0xB2: fixed value
    .fill   0xC0 - 0xB3, 1, 0       @ unit code .. reserved

    @ 0xC0..0xE3: the multiboot header. In a multiboot image 0xC0 is the
    @ branch the BIOS takes after loading it into EWRAM; in a cartridge image
    @ it is zero, so that nothing takes the cartridge for a multiboot image.
    @ 0xE0 points at the image's footer (see commands/gba.ld), which tells where the
    @ image ends, for whatever appends data to it.
    .word   __multibootentry        @ 0xC0: entry, or zero
    .global __boot_method, __slave_number
__boot_method:
    .byte   0                       @ 0xC4: boot mode, set by the BIOS
__slave_number:
    .byte   0                       @ 0xC5: slave number, set by the BIOS
    .fill   0xE0 - 0xC6, 1, 0       @ unused
    .word   __load_start_footer     @ 0xE0: the footer

@ Started from the cartridge. A multiboot image must run from EWRAM, where
@ it is linked: copy it there and go on there. Until the copy is done, only
@ pc-relative code and link-time constants: nothing of the image is in
@ place yet. A cartridge image goes straight on.
cartstart:
    ldr     r0, =__multibootwords   @ the image's size in words; 0 for a cartridge image
    cmp     r0, #0
    beq     start
    adr     r1, _start
    mov     r2, #0x02000000
1:
    ldr     r3, [r1], #4
    str     r3, [r2], #4
    subs    r0, r0, #1
    bne     1b
    ldr     pc, =start

    .global start
start:
    @ All of EWRAM past the image (the whole of it for a cartridge image),
    @ and IWRAM up to the BIOS's part, read zero from here on, whatever was
    @ there before; .bss and .sbss are cleared with the rest. Nothing here
    @ uses a stack yet. The EWRAM bounds are built from immediates and an
    @ offset: an EWRAM address loaded from a literal here would make mGBA
    @ take a small cartridge image for a multiboot image.
    ldr     r0, =__ewramclearoffset
    add     r0, r0, #0x02000000
    mov     r1, #0x02040000
    bl      clear
    ldr     r0, =0x03000000
    ldr     r1, =0x03007FA0
    bl      clear

    @ Code and data for IWRAM, the first IWRAM overlay, initialised data,
    @ the kit's routines, the code the link found hot, the initialised
    @ thread-local data, then EWRAM's and the first EWRAM overlay: each
    @ from its load copy.
    adr     r4, loadcopies
    adr     r5, loadcopiesend
1:
    ldmia   r4!, {r0-r2}
    bl      copywords
    cmp     r4, r5
    blo     1b

    @ The stack (stop/stackguard.cpp): every word of it from its lowest
    @ end up to its top is filled with STACKFILL, so that the end can tell
    @ how deep it went; its lowest bytes are the guard, which no frame may
    @ reach: __gba_stack_limit, the lowest address the stack pointer may
    @ take, is the guard's top. Where the guard starts and its size are
    @ the words of __gba_stack_layout, which the kit's link writes. The
    @ top is read only now, as the program may keep its word in
    @ initialised data. __stack_guard and __gba_stack_limit are in EWRAM:
    @ their address is built from an offset, as above.
    ldr     r3, =__gba_stack_layout
    ldmia   r3, {r10, r11}
    add     r11, r10, r11
    mov     r0, r10
    ldr     r1, =__sp_usr_initial_value
    ldr     r1, [r1]
    ldr     r2, =STACKFILL
    bl      fill
    ldr     r3, =__stack_guard - 0x02000000
    add     r3, r3, #0x02000000
    stmia   r3, {r10, r11}          @ __stack_guard, __gba_stack_limit

    @ The stacks, from the program's words when it has its own: read only
    @ now, as the program may keep them in initialised data. The CPU's IRQ
    @ bit stays clear: interrupts stay off until the program sets IE and IME.
    mov     r0, #0x12               @ IRQ mode
    msr     cpsr_c, r0
    ldr     r0, =__sp_irq_initial_value
    ldr     sp, [r0]
    mov     r0, #0x1F               @ system mode, the program's
    msr     cpsr_c, r0
    ldr     r0, =__sp_usr_initial_value
    ldr     sp, [r0]

    @ The interrupt vector the BIOS calls: the program's __interrupt_handler,
    @ the dispatcher over its IntrTable, or nothing.
    ldr     r0, =__intrvector
    ldr     r1, =0x03007FFC
    str     r0, [r1]

    @ The thread pointer, at the thread-local block, for a program whose C
    @ library keeps errno and its other state there (_set_tls is linked in
    @ when anything uses thread-local storage). Its initialised part was
    @ copied above and the rest cleared with the RAM.
    ldr     r3, =_set_tls
    cmp     r3, #0
    ldrne   r0, =__tls_base
    movne   lr, pc
    bxne    r3

    @ Static constructors, in link order.
    ldr     r4, =__preinit_array_start
    ldr     r5, =__preinit_array_end
    bl      callall
    ldr     r4, =__init_array_start
    ldr     r5, =__init_array_end
    bl      callall

    @ The program: AgbMain (either spelling) when it has one, then exit(0);
    @ else exit(main(0, 0)), as on any C platform, both through
    @ __gba_after_entry (lib/libkit.a's end/exit.cpp, unless the program's
    @ entry never returns). exit runs the atexit handlers and static
    @ destructors, then the kit's _exit stops the machine. ARMv4T has no
    @ blx, so set lr by hand and bx (ARM or Thumb).
    ldr     r3, =AgbMain
    cmp     r3, #0
    ldreq   r3, =_Z7AgbMainv
    cmpeq   r3, #0
    beq     1f
    mov     lr, pc
    bx      r3
    mov     r0, #0
    b       2f
1:
    mov     r0, #0
    mov     r1, #0
    ldr     r3, =main
    mov     lr, pc
    bx      r3
2:
    ldr     r3, =__gba_after_entry
    mov     lr, pc
    bx      r3
halt:
    b       halt

@ Zeroes memory from r0 up to r1, 32 bytes a step (r1 - r0 a multiple of 32),
clear:
    mov     r2, #0
@ or fills it with the word r2. Changes r0 and r3-r9.
fill:
    mov     r3, r2
    mov     r4, r2
    mov     r5, r2
    mov     r6, r2
    mov     r7, r2
    mov     r8, r2
    mov     r9, r2
1:
    cmp     r0, r1
    stmialo r0!, {r2-r9}
    blo     1b
    bx      lr

@ Copies the words from r0 up to r2 to r1 (all three word-aligned).
copywords:
    cmp     r0, r2
    ldrlo   r3, [r0], #4
    strlo   r3, [r1], #4
    blo     copywords
    bx      lr

@ Each load copy in the image: where it starts, where it goes, where it ends.
    .align  2
loadcopies:
    .word   __iwram_lma, __iwram_start, __load_start_iwram0
    .word   __load_start_iwram0, __iwram_overlay_start, __load_stop_iwram0
    .word   __data_lma, __data_start, __data_lma_end
    .word   __fastcode_lma, __fastcode_start, __fastcode_lma_end
    .word   __iwramhot_lma, __iwramhot_start, __iwramhot_lma_end
    .word   __tdata_source, __tls_base, __tdata_source_end
    .word   __ewram_lma, __ewram_data_start, __load_start_ewram0
    .word   __load_start_ewram0, __ewram_overlay_start, __load_stop_ewram0
loadcopiesend:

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

    .weak   AgbMain, _Z7AgbMainv, main, _set_tls

@ The initial stack pointers, unless the program defines its own words.
    .section .rodata.__sp_usr_initial_value, "a", %progbits
    .align  2
    .weak   __sp_usr_initial_value
__sp_usr_initial_value:
    .word   0x03007F00
    .section .rodata.__sp_irq_initial_value, "a", %progbits
    .align  2
    .weak   __sp_irq_initial_value
__sp_irq_initial_value:
    .word   0x03007FA0

@ Where the stack guard starts and its size, which the kit's link writes
@ here (lib/gbastack): the guard is at the stack's lowest end, or, with
@ the heap in IWRAM, right below it, at the heap's top; its size holds
@ the largest frame no check covers. Without the link's words, a guard
@ of 128 bytes at the stack's lowest end.
    .section .rodata.__gba_stack_layout, "a", %progbits
    .align  2
    .global __gba_stack_layout
__gba_stack_layout:
    .word   __stack_guard_start
    .word   128

@ Where the stack guard is, and the lowest address the stack pointer may
@ take (the guard's top), in EWRAM.
    .section .sbss.__stack_guard, "aw", %nobits
    .align  2
    .global __stack_guard, __gba_stack_limit
__stack_guard:
    .space  4
__gba_stack_limit:
    .space  4

@ The interrupt dispatcher for a program with an IntrTable: 14 handlers in
@ the order of the bits of IE (VBlank, HBlank, VCount, timers 0-3, serial,
@ DMA 0-3, keypad, game pak). The BIOS calls it in IRQ mode, ARM, with the
@ registers a handler may change already saved. Each pending enabled
@ interrupt is acknowledged in IF and added to the BIOS's flags at
@ 0x03007FF8 (so IntrWait and VBlankIntrWait return). Then, in system
@ mode, it looks at the stack: at the interrupted program's stack pointer,
@ which must not be below the limit, and at the next four words of the
@ guard (it goes through the guard four words an interrupt, from
@ __intrdispatch_next, round from __intrdispatch_guard up to
@ __intrdispatch_limit, the guard's top); the kit's link writes these
@ words and stop/stackguard.cpp moves them with the guard. Either found
@ broken stops the program with a stack overflow, on the stack's top.
@ Then each pending interrupt's handler, if any, is called in system mode
@ on the program's stack, interrupts still off. Linked in only for a program with an
@ IntrTable and no handler of its own; it runs from IWRAM.
    .section .iwram.intrdispatch, "ax", %progbits
    .align  2
    .global __intrdispatch
    .type   __intrdispatch, %function
__intrdispatch:
    push    {r4, r5, r6, lr}
    mov     r2, #0x04000000
    add     r2, r2, #0x200
    ldr     r1, [r2]                @ IE in the low half, IF in the high half
    and     r1, r1, r1, lsr #16     @ pending and enabled
    strh    r1, [r2, #2]            @ acknowledged
    ldr     r3, =0x03007FF8
    ldrh    r0, [r3]
    orr     r0, r0, r1
    strh    r0, [r3]
    mov     r4, r1
    ldr     r6, __intrdispatch_limit
    msr     cpsr_c, #0x9F           @ system mode, IRQ off
    cmp     sp, r6
    movlo   r1, sp                  @ found by the stack pointer
    ldrlo   pc, =stackoverflowatinterrupt
    ldr     r0, __intrdispatch_next
    ldmia   r0!, {r1, r2, r3, r12}
    ldr     r5, =STACKFILL
    teq     r1, r5
    teqeq   r2, r5
    teqeq   r3, r5
    teqeq   r12, r5
    movne   r1, #0                  @ found by the guard
    ldrne   pc, =stackoverflowatinterrupt
    cmp     r0, r6
    ldrhs   r0, __intrdispatch_guard
    str     r0, __intrdispatch_next
    ldr     r5, =IntrTable
    push    {r4, lr}                @ the program's lr, 8 bytes kept aligned
1:
    movs    r4, r4, lsr #1
    bcc     2f
    ldr     r3, [r5]
    cmp     r3, #0
    movne   lr, pc
    bxne    r3
2:
    add     r5, r5, #4
    cmp     r4, #0
    bne     1b
    pop     {r4, lr}
    msr     cpsr_c, #0x92           @ IRQ mode, IRQ off
    pop     {r4, r5, r6, lr}
    bx      lr
    .pool
    .global __intrdispatch_guard, __intrdispatch_limit, __intrdispatch_next
__intrdispatch_guard:
    .word   __stack_guard_start
__intrdispatch_limit:
    .word   __stack_guard_start + 128
__intrdispatch_next:
    .word   __stack_guard_start
    .weak   IntrTable

@ The dispatcher's way out when the stack grew past its end: the
@ program's stack, from its top, in system mode with interrupts off, for
@ the stop; r1 is the stack pointer found below the limit, or 0 when the
@ guard was found broken.
    .section .text.stackoverflowatinterrupt, "ax", %progbits
    .align  2
stackoverflowatinterrupt:
    msr     cpsr_c, #0x9F
    ldr     r0, =__sp_usr_initial_value
    ldr     sp, [r0]
    mov     r0, #1                  @ found at an interrupt
    ldr     r3, =__gba_stack_overflow
    bx      r3
    .pool

@ Where a function's check of its frame (the kit's compiler plugin puts
@ it before the prologue) goes when the frame would reach below the
@ stack's limit: the frame was not made. ip holds the limit plus the
@ frame's size, lr the address after the check. The stop runs on the
@ stack's top, in system mode with interrupts off.
    .section .text.__gba_stack_frame_overflow, "ax", %progbits
    .align  2
    .global __gba_stack_frame_overflow
    .type   __gba_stack_frame_overflow, %function
__gba_stack_frame_overflow:
    mov     r3, sp
    msr     cpsr_c, #0x9F
    ldr     r0, =__sp_usr_initial_value
    ldr     sp, [r0]
    sub     r0, lr, #8              @ the check's first instruction that is not a load
    mov     r1, ip
    ldr     r2, =__gba_stack_frame_overflow_stop
    bx      r2
    .pool
    .size   __gba_stack_frame_overflow, . - __gba_stack_frame_overflow

@ Far calls (DevKit Advance's): __FarFunction(f, ...) and
@ __FarProcedure(f, ...) reach the function f passed first, wherever it
@ is (IWRAM, EWRAM, ROM, ARM or Thumb), and f returns to the caller.
    .section .text.__FarFunction, "ax", %progbits
    .thumb
    .align  1
    .weak   __FarFunction, __FarProcedure
    .type   __FarFunction, %function
    .type   __FarProcedure, %function
    .thumb_func
__FarFunction:
    .thumb_func
__FarProcedure:
    bx      r0
    .arm

@ The handle C++ gives __cxa_atexit for this program's static destructors.
    .section .rodata.dso_handle, "a", %progbits
    .align  2
    .global __dso_handle
    .hidden __dso_handle
__dso_handle:
    .word   0

@ The end of the image's appended data: empty, it gives the linker
@ script's padding up to the 256-byte boundary at __image_end a place in
@ the image.
    .section .romend, "a", %progbits
