@ SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
@ SPDX-License-Identifier: MIT
@ fill.s: fill32(destination, value, words) fills words 32-bit words (a
@ multiple of 4) from destination on with value. ARM code in the old
@ ("divided") syntax: stmgeia is stmiage in unified syntax.
    .text
    .align  2
    .global fill32
    .type   fill32, %function
fill32:
    stmfd   sp!, {r4-r5}
    mov     r3, r1
    mov     r4, r1
    mov     r5, r1
1:
    subs    r2, r2, #4
    stmgeia r0!, {r1, r3, r4, r5}
    bgt     1b
    ldmfd   sp!, {r4-r5}
    bx      lr
