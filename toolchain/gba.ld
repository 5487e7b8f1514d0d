/* Linker script for a Game Boy Advance cartridge.
   Cartridge ROM at 0x08000000 (up to 32 MiB), EWRAM at 0x02000000 (256 KiB),
   IWRAM at 0x03000000 (32 KiB): its top 0x100 bytes hold the IRQ and
   supervisor stacks and the BIOS's own words, and 1 KiB below 0x03007F00 is
   kept for the program's stack, which grows down from there.
   Code and read-only data run from ROM; .data and .iwram are copied to
   IWRAM, .ewram to EWRAM, by the start-up code.
   The program's IWRAM sections lie between __iwram_start and __iwram_end,
   its EWRAM sections between __ewram_start and __ewram_end; the heap takes
   the rest of EWRAM, from __heap_start to __heap_end.
   The raw image (objcopy -O binary) ends on a 256-byte boundary, padded
   with zeros, exactly at __rom_end: data appended to the ROM starts there,
   where a program scanning its ROM in 256-byte steps finds it. */

OUTPUT_FORMAT("elf32-littlearm", "elf32-bigarm", "elf32-littlearm")
OUTPUT_ARCH(arm)
ENTRY(_start)

MEMORY {
    rom   (rx)  : ORIGIN = 0x08000000, LENGTH = 32M
    iwram (rwx) : ORIGIN = 0x03000000, LENGTH = 0x7F00 - 0x400
    ewram (rwx) : ORIGIN = 0x02000000, LENGTH = 256K
}

SECTIONS {
    .text : {
        KEEP(*(.crt0))
        *(.text.unlikely .text.unlikely.*)
        *(.text.startup .text.startup.*)
        *(.text .text.* .gnu.linkonce.t.*)
        *(.glue_7 .glue_7t .vfp11_veneer .v4_bx)
        KEEP(*(.init))
        KEEP(*(.fini))
        . = ALIGN(4);
    } > rom

    .rodata : ALIGN(4) {
        *(.rodata .rodata.* .gnu.linkonce.r.*)
        . = ALIGN(4);
    } > rom

    .ARM.extab : ALIGN(4) {
        *(.ARM.extab* .gnu.linkonce.armextab.*)
        . = ALIGN(4);
    } > rom

    .ARM.exidx : ALIGN(4) {
        __exidx_start = .;
        *(.ARM.exidx* .gnu.linkonce.armexidx.*)
        __exidx_end = .;
    } > rom

    .preinit_array : ALIGN(4) {
        __preinit_array_start = .;
        KEEP(*(.preinit_array))
        __preinit_array_end = .;
    } > rom

    .init_array : ALIGN(4) {
        __init_array_start = .;
        KEEP(*(SORT_BY_INIT_PRIORITY(.init_array.*) SORT_BY_INIT_PRIORITY(.ctors.*)))
        KEEP(*(.init_array .ctors))
        __init_array_end = .;
    } > rom

    .fini_array : ALIGN(4) {
        __fini_array_start = .;
        KEEP(*(SORT_BY_INIT_PRIORITY(.fini_array.*) SORT_BY_INIT_PRIORITY(.dtors.*)))
        KEEP(*(.fini_array .dtors))
        __fini_array_end = .;
    } > rom

    .data : ALIGN(4) {
        __iwram_start = .;
        __data_start = .;
        *(.iwram .iwram.*)
        *(.data .data.* .gnu.linkonce.d.*)
        . = ALIGN(4);
        __data_end = .;
    } > iwram AT > rom
    __data_lma = LOADADDR(.data);

    .bss (NOLOAD) : ALIGN(4) {
        __bss_start = .;
        *(.bss .bss.* .gnu.linkonce.b.*)
        *(COMMON)
        . = ALIGN(4);
        __bss_end = .;
    } > iwram
    __iwram_end = __bss_end;

    .ewram : ALIGN(4) {
        __ewram_start = .;
        __ewram_data_start = .;
        *(.ewram .ewram.*)
        . = ALIGN(4);
        __ewram_data_end = .;
    } > ewram AT > rom
    __ewram_data_lma = LOADADDR(.ewram);

    .sbss (NOLOAD) : ALIGN(4) {
        __sbss_start = .;
        *(.sbss .sbss.*)
        . = ALIGN(4);
        __sbss_end = .;
    } > ewram
    __ewram_end = __sbss_end;

    /* The heap (malloc, new) takes the rest of EWRAM; the kit's _sbrk keeps
       it between these two. */
    __heap_start = ALIGN(__ewram_end, 8);
    __heap_end = ORIGIN(ewram) + LENGTH(ewram);
    end = __heap_start;
    __end__ = __heap_start;

    /* The ROM copies of .data and .ewram come last in ROM; the start-up
       code's empty .romend section pads the image with zeros from there up
       to the next 256-byte boundary. */
    .romend : {
        KEEP(*(.romend))
        . = ALIGN(256);
    } > rom
    __rom_end = ADDR(.romend) + SIZEOF(.romend);

    .ARM.attributes 0 : { KEEP(*(.ARM.attributes)) }
    .comment 0 : { *(.comment) }
    .debug_info 0 : { *(.debug_info .gnu.linkonce.wi.*) }
    .debug_abbrev 0 : { *(.debug_abbrev) }
    .debug_line 0 : { *(.debug_line .debug_line.* .debug_line_end) }
    .debug_str 0 : { *(.debug_str) }
    .debug_aranges 0 : { *(.debug_aranges) }
    .debug_ranges 0 : { *(.debug_ranges) }
    .debug_frame 0 : { *(.debug_frame) }
    .debug_loc 0 : { *(.debug_loc) }
    .debug_rnglists 0 : { *(.debug_rnglists) }
    .debug_loclists 0 : { *(.debug_loclists) }
    .debug_line_str 0 : { *(.debug_line_str) }
    /DISCARD/ : { *(.note.GNU-stack) *(.gnu_debuglink) }
}
