@ SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
@ SPDX-License-Identifier: MIT
@ 32-bit division for the GBA, whose CPU has no divide instruction, by the
@ names the compiler calls: __aeabi_uidiv and __aeabi_idiv (the quotient),
@ __aeabi_uidivmod and __aeabi_idivmod (the quotient in r0, the remainder
@ in r1) and the older __udivsi3 and __divsi3. ARM code for IWRAM (the
@ .fastcode section: see memory.s), weak, so that a program's own takes
@ its place. libgcc's answers are kept: a division by zero returns
@ 0xFFFFFFFF (unsigned, 0 for 0 / 0), 0x7FFFFFFF or 0x80000000 (signed, by
@ the dividend's sign, 0 for 0 / 0) through __aeabi_idiv0, which gets it
@ in r0 and whose result is the quotient, as libgcc's; INT_MIN / -1 is
@ INT_MIN; a remainder has the dividend's sign.
@ How: the quotient has k + 1 bits, k the largest shift with divisor << k
@ not above the dividend; three comparisons (a binary search, as ARMv4T
@ has no clz) find k to within 4, then the division jumps into an
@ unrolled run of 32 steps, three instructions a quotient bit (the
@ comparison is of the dividend shifted right, so that a step above k
@ never shifts the divisor out of its register):
@     rsbs  scratch, divisor, dividend, lsr #i
@     subcs dividend, dividend, divisor, lsl #i
@     adc   quotient, quotient, quotient
@ so a division costs about 30 cycles plus 3 for each bit of its quotient
@ (a 32-step loop would take over 100 whatever the operands).

    .syntax unified
    .arm
    .section .fastcode.divide, "ax", %progbits
    .align  2
    .weak   __aeabi_uidiv, __aeabi_uidivmod, __udivsi3
    .weak   __aeabi_idiv, __aeabi_idivmod, __divsi3
    .type   __aeabi_uidiv, %function
    .type   __aeabi_uidivmod, %function
    .type   __udivsi3, %function
    .type   __aeabi_idiv, %function
    .type   __aeabi_idivmod, %function
    .type   __divsi3, %function

@ r12 says what to do with the unsigned results: bit 31 negate the
@ quotient, bit 30 the remainder.
__aeabi_idiv:
__aeabi_idivmod:
__divsi3:
    cmp     r1, #0
    beq     signedbyzero
    mov     r12, #0
    cmp     r0, #0
    rsblt   r0, r0, #0
    movlt   r12, #0xC0000000
    cmp     r1, #0
    rsblt   r1, r1, #0
    eorlt   r12, r12, #0x80000000
    b       divide

__aeabi_uidiv:
__aeabi_uidivmod:
__udivsi3:
    cmp     r1, #0
    beq     unsignedbyzero
    mov     r12, #0

@ r0 / r1, both unsigned, r1 not zero.
divide:
    cmp     r0, r1
    blo     quotientzero
    @ j, a multiple of 4, the largest with divisor <= dividend >> j, found
    @ from 16 down by three comparisons; the run starts at step j + 3,
    @ which is at least k: the steps above k give 0 bits.
    mov     r3, #0
    cmp     r1, r0, lsr #16
    movls   r3, #16
    add     r2, r3, #8
    cmp     r1, r0, lsr r2
    movls   r3, r2
    add     r2, r3, #4
    cmp     r1, r0, lsr r2
    movls   r3, r2
    mov     r2, #0                  @ the quotient
    rsb     r3, r3, #28             @ the steps before step j + 3, three instructions each
    add     r3, r3, r3, lsl #1
    add     pc, pc, r3, lsl #2
    nop                             @ pc reads 8 bytes ahead: step 31 is next
    .irp    bit, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0
    rsbs    r3, r1, r0, lsr #\bit
    subcs   r0, r0, r1, lsl #\bit
    adc     r2, r2, r2
    .endr
    mov     r1, r0                  @ the remainder
    mov     r0, r2
    teq     r12, #0
    bxeq    lr                      @ unsigned, or both signs positive
    tst     r12, #0x80000000
    rsbne   r0, r0, #0
    tst     r12, #0x40000000
    rsbne   r1, r1, #0
    bx      lr

quotientzero:
    mov     r1, r0
    mov     r0, #0
    tst     r12, #0x40000000
    rsbne   r1, r1, #0
    bx      lr

unsignedbyzero:
    cmp     r0, #0
    mvnne   r0, #0
    b       byzero
signedbyzero:
    cmp     r0, #0
    mvngt   r0, #0x80000000
    movlt   r0, #0x80000000
byzero:
    ldr     r3, =__aeabi_idiv0
    bx      r3
    .pool
    .size   __aeabi_uidiv, . - __aeabi_uidiv
    .size   __aeabi_uidivmod, . - __aeabi_uidivmod
    .size   __udivsi3, . - __udivsi3
    .size   __aeabi_idiv, . - __aeabi_idiv
    .size   __aeabi_idivmod, . - __aeabi_idivmod
    .size   __divsi3, . - __divsi3
