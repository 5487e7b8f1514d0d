@ SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
@ SPDX-License-Identifier: MIT
@ memcpy, memmove and memset for the GBA, with the ARM EABI's names the
@ compiler calls (__aeabi_memcpy, __aeabi_memset, __aeabi_memclr and
@ their 4- and 8-aligned forms) and bzero. ARM code for IWRAM, where an
@ instruction takes one cycle to fetch (the linker script puts the
@ .fastcode sections there, or, with __gba_rom_routines, leaves them in
@ ROM; the code runs wherever it is put: every branch is relative and no
@ literal points into it). Each is weak, so that a program's own takes its
@ place, and each is in a section of its own, so that a program carries
@ only the ones it uses.
@ Bulk copies and fills move blocks of 11 or 12 registers with ldm and stm,
@ unrolled 16 or 32 times: an ldm of n words from IWRAM takes n + 2 cycles
@ and an stm n + 1, so a copy between IWRAM buffers costs about 0.57
@ cycles a byte against the bus's 0.5, and a fill 0.28 against 0.25. When
@ source and destination are not equally aligned, the copy reads aligned
@ words and merges each two into one with shifts (immediate shifts: one
@ loop for each of the three offsets). memmove copies backward when the
@ destination overlaps the source from above. Copies and fills under 32
@ bytes take a word (or byte) at a time without saving registers.

    .syntax unified
    .arm

@ ---------------------------------------------------------------- memcpy
@ memcpy(r0 destination, r1 source, r2 count): r0 returned.
    .section .fastcode.memcpy, "ax", %progbits
    .align  2
    .weak   memcpy, __aeabi_memcpy, __aeabi_memcpy4, __aeabi_memcpy8
    .type   memcpy, %function
    .type   __aeabi_memcpy, %function
    .type   __aeabi_memcpy4, %function
    .type   __aeabi_memcpy8, %function
memcpy:
__aeabi_memcpy:
__aeabi_memcpy4:
__aeabi_memcpy8:
    cmp     r2, #32
    blo     copysmall

@ 32 bytes or more: r0 moves, its first value waits on the stack.
    push    {r0, r4-r11, lr}
    eor     r3, r0, r1
    tst     r3, #3
    bne     copyshifted
    ands    r3, r0, #3              @ bytes up to the first word boundary
    bne     copytoword
copywords:
    @ B = r2 / 44 blocks of 11 words (by the reciprocal, as there is no
    @ divide instruction), in rounds of 16 and a first round of B % 16,
    @ which jumps into the unrolled round; r2 keeps the rounds left in its
    @ upper bits and the bytes left after the blocks (0 to 43) in its low 8.
    ldr     r3, =0xBA2E8BA3         @ 2^37 / 44, rounded up
    umull   r4, r12, r3, r2         @ the count last: it has the fewer bytes
    mov     r3, r12, lsr #5         @ B
    add     r4, r3, r3, lsl #1
    add     r4, r4, r3, lsl #3      @ 11 B
    sub     r2, r2, r4, lsl #2      @ the bytes after the blocks
    mov     r4, r3, lsr #4
    orr     r2, r2, r4, lsl #8      @ the whole rounds, above them
    and     r3, r3, #15
    rsb     r3, r3, #16
    add     pc, pc, r3, lsl #3      @ 8 bytes a block
    nop                             @ pc reads 8 bytes ahead
1:  .rept   16
    ldmia   r1!, {r3-r12, lr}
    stmia   r0!, {r3-r12, lr}
    .endr
    subs    r2, r2, #256
    bhs     1b
    tst     r2, #32                 @ the bytes left, by their bits
    ldmiane r1!, {r3-r10}
    stmiane r0!, {r3-r10}
    tst     r2, #16
    ldmiane r1!, {r3-r6}
    stmiane r0!, {r3-r6}
    tst     r2, #8
    ldmiane r1!, {r3-r4}
    stmiane r0!, {r3-r4}
    tst     r2, #4
    ldrne   r3, [r1], #4
    strne   r3, [r0], #4
    tst     r2, #2
    ldrhne  r3, [r1], #2
    strhne  r3, [r0], #2
    tst     r2, #1
    ldrbne  r3, [r1]
    strbne  r3, [r0]
    pop     {r0, r4-r11, lr}
    bx      lr
copytoword:
    rsb     r3, r3, #4
    sub     r2, r2, r3
1:  ldrb    r4, [r1], #1
    strb    r4, [r0], #1
    subs    r3, r3, #1
    bne     1b
    b       copywords

@ Under 32 bytes: words when both are equally aligned, else bytes; r12
@ is the destination as it moves.
copysmall:
    mov     r12, r0
    eor     r3, r0, r1
    tst     r3, #3
    bne     copybytes
1:  tst     r12, #3                 @ up to the first word boundary
    beq     2f
    subs    r2, r2, #1
    bxlo    lr
    ldrb    r3, [r1], #1
    strb    r3, [r12], #1
    b       1b
2:  subs    r2, r2, #4
    ldrhs   r3, [r1], #4
    strhs   r3, [r12], #4
    bhs     2b
    add     r2, r2, #4
copybytes:
    subs    r2, r2, #1
    ldrbhs  r3, [r1], #1
    strbhs  r3, [r12], #1
    bhs     copybytes
    bx      lr

@ Source and destination not equally aligned: the destination is brought to
@ a word boundary, then each output word is two aligned source words
@ merged: (previous >> right) | (next << left), 8 words a step.
    .macro  shiftedcopy right, left
    subs    r2, r2, #32
    blo     2f
1:  ldmia   r1!, {r5-r12}
    mov     r4, r4, lsr #\right
    orr     r4, r4, r5, lsl #\left
    mov     r5, r5, lsr #\right
    orr     r5, r5, r6, lsl #\left
    mov     r6, r6, lsr #\right
    orr     r6, r6, r7, lsl #\left
    mov     r7, r7, lsr #\right
    orr     r7, r7, r8, lsl #\left
    mov     r8, r8, lsr #\right
    orr     r8, r8, r9, lsl #\left
    mov     r9, r9, lsr #\right
    orr     r9, r9, r10, lsl #\left
    mov     r10, r10, lsr #\right
    orr     r10, r10, r11, lsl #\left
    mov     r11, r11, lsr #\right
    orr     r11, r11, r12, lsl #\left
    stmia   r0!, {r4-r11}
    mov     r4, r12
    subs    r2, r2, #32
    bhs     1b
2:  add     r2, r2, #32
    b       shiftedrest
    .endm

copyshifted:
    ands    r3, r0, #3
    beq     2f
    rsb     r3, r3, #4
    sub     r2, r2, r3
1:  ldrb    r4, [r1], #1
    strb    r4, [r0], #1
    subs    r3, r3, #1
    bne     1b
2:  and     lr, r1, #3              @ the source's offset in its word: 1, 2 or 3
    bic     r1, r1, #3
    ldr     r4, [r1], #4
    cmp     lr, #2
    beq     shifted16
    bhi     shifted24
    shiftedcopy 8, 24
shifted16:
    shiftedcopy 16, 16
shifted24:
    shiftedcopy 24, 8
@ The rest, under 32 bytes, a byte at a time from where the source really is.
shiftedrest:
    sub     r1, r1, #4
    add     r1, r1, lr
1:  subs    r2, r2, #1
    ldrbhs  r3, [r1], #1
    strbhs  r3, [r0], #1
    bhs     1b
    pop     {r0, r4-r11, lr}
    bx      lr
    .pool
    .size   memcpy, . - memcpy
    .size   __aeabi_memcpy, . - __aeabi_memcpy
    .size   __aeabi_memcpy4, . - __aeabi_memcpy4
    .size   __aeabi_memcpy8, . - __aeabi_memcpy8

@ --------------------------------------------------------------- memmove
@ memmove(r0 destination, r1 source, r2 count): r0 returned. A copy
@ forward is right unless the destination lies inside the source above
@ its start: then from the end down, in blocks of 8 words when the two are
@ equally aligned, else a byte at a time.
    .section .fastcode.memmove, "ax", %progbits
    .align  2
    .weak   memmove, __aeabi_memmove, __aeabi_memmove4, __aeabi_memmove8
    .type   memmove, %function
    .type   __aeabi_memmove, %function
    .type   __aeabi_memmove4, %function
    .type   __aeabi_memmove8, %function
memmove:
__aeabi_memmove:
__aeabi_memmove4:
__aeabi_memmove8:
    sub     r3, r0, r1
    cmp     r3, r2
    bhs     memcpy                  @ destination below the source, or past its end
    cmp     r3, #0
    bxeq    lr                      @ the same place
    add     r1, r1, r2
    add     r12, r0, r2
    eor     r3, r12, r1
    tst     r3, #3
    bne     3f
    cmp     r2, #32
    blo     3f
    push    {r4-r9, lr}
1:  tst     r12, #3                 @ down to a word boundary
    ldrbne  r3, [r1, #-1]!
    strbne  r3, [r12, #-1]!
    subne   r2, r2, #1
    bne     1b
    subs    r2, r2, #32
2:  ldmdbhs r1!, {r3-r9, lr}
    stmdbhs r12!, {r3-r9, lr}
    subshs  r2, r2, #32
    bhs     2b
    add     r2, r2, #32
    pop     {r4-r9, lr}
3:  subs    r2, r2, #1              @ bytes, from the end down
    ldrbhs  r3, [r1, #-1]!
    strbhs  r3, [r12, #-1]!
    bhs     3b
    bx      lr
    .size   memmove, . - memmove
    .size   __aeabi_memmove, . - __aeabi_memmove
    .size   __aeabi_memmove4, . - __aeabi_memmove4
    .size   __aeabi_memmove8, . - __aeabi_memmove8

@ ---------------------------------------------------------------- memset
@ memset(r0 destination, r1 byte, r2 count): r0 returned. The EABI's
@ __aeabi_memset(destination, count, byte) takes the last two the other
@ way round; __aeabi_memclr(destination, count) and bzero fill zeros.
    .section .fastcode.memset, "ax", %progbits
    .align  2
    .weak   memset, __aeabi_memset, __aeabi_memset4, __aeabi_memset8
    .weak   __aeabi_memclr, __aeabi_memclr4, __aeabi_memclr8, bzero
    .type   memset, %function
    .type   __aeabi_memset, %function
    .type   __aeabi_memset4, %function
    .type   __aeabi_memset8, %function
    .type   __aeabi_memclr, %function
    .type   __aeabi_memclr4, %function
    .type   __aeabi_memclr8, %function
    .type   bzero, %function
__aeabi_memclr:
__aeabi_memclr4:
__aeabi_memclr8:
bzero:
    mov     r2, r1
    mov     r1, #0
    b       fill
__aeabi_memset:
__aeabi_memset4:
__aeabi_memset8:
    and     r3, r2, #0xFF
    mov     r2, r1
    orr     r1, r3, r3, lsl #8
    orr     r1, r1, r1, lsl #16
    b       fill
memset:
    and     r1, r1, #0xFF
    orr     r1, r1, r1, lsl #8
    orr     r1, r1, r1, lsl #16
@ r1 is the byte four times over. 32 bytes or more: r0 moves, its first
@ value waits on the stack, and twelve registers hold the pattern.
fill:
    cmp     r2, #32
    blo     fillsmall
    push    {r0, r4-r11, lr}
    tst     r0, #3
    bne     filltoword
fillwords:
    @ B = r2 / 48 blocks of 12 words (by the reciprocal of 3), in rounds
    @ of 32 and a first round of B % 32, as memcpy does.
    ldr     r3, =0xAAAAAAAB         @ (2^33 + 1) / 3
    umull   r4, r12, r3, r2         @ the count last: it has the fewer bytes
    mov     r4, r12, lsr #5         @ B
    add     r3, r4, r4, lsl #1      @ 3 B
    sub     r2, r2, r3, lsl #4      @ the bytes after the blocks
    mov     r3, r4, lsr #5
    orr     r2, r2, r3, lsl #8      @ the whole rounds, above them
    and     r4, r4, #31
    rsb     r4, r4, #34             @ the blocks to skip, and two for the jump's own
    mov     r3, r1
    mov     r5, r1
    mov     r6, r1
    mov     r7, r1
    mov     r8, r1
    mov     r9, r1
    mov     r10, r1
    mov     r11, r1
    mov     r12, r1
    mov     lr, r1
    add     r4, pc, r4, lsl #2      @ 4 bytes a block; pc reads 8 bytes ahead
    str     r4, [sp, #-4]!          @ r4 is one of the twelve: the target waits on the stack
    mov     r4, r1
    ldr     pc, [sp], #4
1:  .rept   32
    stmia   r0!, {r1, r3-r12, lr}
    .endr
    subs    r2, r2, #256
    bhs     1b
    tst     r2, #32                 @ the bytes left, by their bits
    stmiane r0!, {r1, r3-r9}
    tst     r2, #16
    stmiane r0!, {r1, r3-r5}
    tst     r2, #8
    stmiane r0!, {r1, r3}
    tst     r2, #4
    strne   r1, [r0], #4
    tst     r2, #2
    strhne  r1, [r0], #2
    tst     r2, #1
    strbne  r1, [r0]
    pop     {r0, r4-r11, lr}
    bx      lr
filltoword:
    strb    r1, [r0], #1
    sub     r2, r2, #1
    tst     r0, #3
    bne     filltoword
    b       fillwords
@ Under 32 bytes: words, after the bytes up to the first word boundary.
fillsmall:
    mov     r12, r0
1:  tst     r12, #3                 @ up to the first word boundary
    beq     2f
    subs    r2, r2, #1
    bxlo    lr
    strb    r1, [r12], #1
    b       1b
2:  subs    r2, r2, #4
    strhs   r1, [r12], #4
    bhs     2b
    tst     r2, #2
    strhne  r1, [r12], #2
    tst     r2, #1
    strbne  r1, [r12]
    bx      lr
    .pool
    .size   memset, . - memset
    .size   bzero, . - bzero
    .size   __aeabi_memclr, . - __aeabi_memclr
    .size   __aeabi_memclr4, . - __aeabi_memclr4
    .size   __aeabi_memclr8, . - __aeabi_memclr8
    .size   __aeabi_memset, . - __aeabi_memset
    .size   __aeabi_memset4, . - __aeabi_memset4
    .size   __aeabi_memset8, . - __aeabi_memset8
