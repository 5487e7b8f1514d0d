/* SPDX-FileCopyrightText: 2026 the VelmoraGBA developers */
/* SPDX-License-Identifier: MIT */
/* Linker script for a Game Boy Advance program.
   Cartridge ROM at 0x08000000 (up to 32 MiB), EWRAM at 0x02000000 (256 KiB),
   IWRAM at 0x03000000 (32 KiB): its top 0x100 bytes hold the IRQ and
   supervisor stacks and the BIOS's own words, and 1 KiB below 0x03007F00 is
   kept for the program's stack, which grows down from there.

   The image runs from ROM; .iwram (code or data to run from IWRAM) and
   .data are copied to IWRAM, .ewram to EWRAM, by the start-up code. The
   overlays .iwram0 .. .iwram9 all run at __iwram_overlay_start, right after
   .iwram, and .ewram0 .. .ewram9 at __ewram_overlay_start, right after
   .ewram; the image holds each between __load_start_<name> and
   __load_stop_<name>, and the start-up code copies overlay 0 of each kind.
   .bss is IWRAM, .sbss EWRAM; both start zeroed. .cartrom stays in ROM
   between __cartrom_start and __cartrom_end. The C and C++ libraries' own
   data lives in EWRAM, leaving IWRAM to the program.

   A program turns on these by defining a variable of the name (plainly,
   or in .devkitadv.config, which the link drops), the first three
   DevKit Advance's:
     __gba_ewram_data  .data and .bss go to EWRAM, after its other sections
                       but .sbss (in a multiboot image, past the image);
     __gba_iwram_heap  the heap is IWRAM's, from the end of its sections up
                       to the stack's 1 KiB; otherwise it is EWRAM's rest;
     __gba_multiboot   the image is linked to run from EWRAM at 0x02000000
                       and carries a multiboot entry at 0xC0: loaded as a
                       multiboot image it runs as it is, started from a
                       cartridge it first copies itself to EWRAM;
     __gba_rom_routines  the kit's memcpy, memmove, memset and division
                       stay in ROM instead of IWRAM (.fastcode).

   The image ends with a footer and the appended data (.appended), and the
   raw image (objcopy -O binary) ends on a 256-byte boundary, padded with
   zeros, at __image_end, also called __load_stop_appended; __rom_end is
   where that is in the cartridge: data appended to the ROM starts there,
   where a program scanning its ROM in 256-byte steps finds it. DevKit
   Advance's names for the memory map, the load copies, the breaks and the
   heap are defined next to the kit's own.

   Every input section is placed here or the link fails naming it
   (the kit links with --orphan-handling=error). */

OUTPUT_FORMAT("elf32-littlearm", "elf32-bigarm", "elf32-littlearm")
OUTPUT_ARCH(arm)
ENTRY(_start)

SECTIONS {
    /* Code the kit's link found hot (lib/gbaplace), run from IWRAM as it
       is, ARM: the kit's gcc puts the list of its input sections in a copy
       of this script, at the line below, so that they come here first,
       before .text could take them. It runs past the kit's routines, and
       its load copy lies past theirs; the linker puts long-branch veneers
       between it and ROM. */
    .iwramhot __iwramhot_vma : AT(__iwramhot_lma) {
        __iwramhot_start = .;
        /* the hot code */
        . = ALIGN(4);
        __iwramhot_end = .;
    }

    __image_start = DEFINED(__gba_multiboot) ? 0x02000000 : 0x08000000;

    .text __image_start : AT(__image_start) {
        KEEP(*(.crt0))
        *(.text.unlikely .text.unlikely.*)
        *(.text.startup .text.startup.*)
        *(.text .text.* .gnu.linkonce.t.*)
        *(.glue_7 .glue_7t .vfp11_veneer .v4_bx)
        *(.gnu.warning)
        KEEP(*(.init))
        KEEP(*(.fini))
        . = ALIGN(4);
    }
    .iplt : { *(.iplt) }

    .rodata ALIGN(4) : {
        __rodata_start = .;
        *(.rodata .rodata.* .gnu.linkonce.r.*)
        . = ALIGN(4);
        __rodata_end = .;
    }

    .cartrom ALIGN(4) : {
        __cartrom_start = .;
        KEEP(*(.cartrom .cartrom.*))
        . = ALIGN(4);
        __cartrom_end = .;
    }

    .ARM.extab ALIGN(4) : {
        *(.ARM.extab* .gnu.linkonce.armextab.*)
        . = ALIGN(4);
    }

    .ARM.exidx ALIGN(4) : {
        __exidx_start = .;
        *(.ARM.exidx* .gnu.linkonce.armexidx.*)
        __exidx_end = .;
    }

    .preinit_array ALIGN(4) : {
        __preinit_array_start = .;
        KEEP(*(.preinit_array))
        __preinit_array_end = .;
    }

    .init_array ALIGN(4) : {
        __init_array_start = .;
        KEEP(*(SORT_BY_INIT_PRIORITY(.init_array.*) SORT_BY_INIT_PRIORITY(.ctors.*)))
        KEEP(*(.init_array .ctors))
        __init_array_end = .;
    }

    .fini_array ALIGN(4) : {
        __fini_array_start = .;
        KEEP(*(SORT_BY_INIT_PRIORITY(.fini_array.*) SORT_BY_INIT_PRIORITY(.dtors.*)))
        KEEP(*(.fini_array .dtors))
        __fini_array_end = .;
    }
    /* The global offset table, in ROM: a program linked whole has only
       constants there, the offsets of the thread-local variables that a
       model other than local-exec reaches through it. Relocations to
       apply at run time would need a loader, which there is not. */
    .rel.dyn : { *(.rel.iplt) *(.rel.got) }
    .igot.plt : { *(.igot.plt) }
    .got ALIGN(4) : { *(.got.plt) *(.got) }

    /* The load copies follow in this order: .iwram, its overlays, .ewram,
       its overlays, .data, the kit's routines. */
    __iwram_lma = ALIGN(4);
    .iwram 0x03000000 : AT(__iwram_lma) {
        __iwram_start = .;
        *(.iwram .iwram.*)
        . = ALIGN(4);
    }

    __iwram_overlay_start = .;
    __load_start_iwram0 = __iwram_lma + SIZEOF(.iwram);
    .iwram0 __iwram_overlay_start : AT(__load_start_iwram0) { KEEP(*(.iwram0 .iwram0.*)) . = ALIGN(4); }
    __load_stop_iwram0 = __load_start_iwram0 + SIZEOF(.iwram0);
    __load_start_iwram1 = __load_stop_iwram0;
    .iwram1 __iwram_overlay_start : AT(__load_start_iwram1) { KEEP(*(.iwram1 .iwram1.*)) . = ALIGN(4); }
    __load_stop_iwram1 = __load_start_iwram1 + SIZEOF(.iwram1);
    __load_start_iwram2 = __load_stop_iwram1;
    .iwram2 __iwram_overlay_start : AT(__load_start_iwram2) { KEEP(*(.iwram2 .iwram2.*)) . = ALIGN(4); }
    __load_stop_iwram2 = __load_start_iwram2 + SIZEOF(.iwram2);
    __load_start_iwram3 = __load_stop_iwram2;
    .iwram3 __iwram_overlay_start : AT(__load_start_iwram3) { KEEP(*(.iwram3 .iwram3.*)) . = ALIGN(4); }
    __load_stop_iwram3 = __load_start_iwram3 + SIZEOF(.iwram3);
    __load_start_iwram4 = __load_stop_iwram3;
    .iwram4 __iwram_overlay_start : AT(__load_start_iwram4) { KEEP(*(.iwram4 .iwram4.*)) . = ALIGN(4); }
    __load_stop_iwram4 = __load_start_iwram4 + SIZEOF(.iwram4);
    __load_start_iwram5 = __load_stop_iwram4;
    .iwram5 __iwram_overlay_start : AT(__load_start_iwram5) { KEEP(*(.iwram5 .iwram5.*)) . = ALIGN(4); }
    __load_stop_iwram5 = __load_start_iwram5 + SIZEOF(.iwram5);
    __load_start_iwram6 = __load_stop_iwram5;
    .iwram6 __iwram_overlay_start : AT(__load_start_iwram6) { KEEP(*(.iwram6 .iwram6.*)) . = ALIGN(4); }
    __load_stop_iwram6 = __load_start_iwram6 + SIZEOF(.iwram6);
    __load_start_iwram7 = __load_stop_iwram6;
    .iwram7 __iwram_overlay_start : AT(__load_start_iwram7) { KEEP(*(.iwram7 .iwram7.*)) . = ALIGN(4); }
    __load_stop_iwram7 = __load_start_iwram7 + SIZEOF(.iwram7);
    __load_start_iwram8 = __load_stop_iwram7;
    .iwram8 __iwram_overlay_start : AT(__load_start_iwram8) { KEEP(*(.iwram8 .iwram8.*)) . = ALIGN(4); }
    __load_stop_iwram8 = __load_start_iwram8 + SIZEOF(.iwram8);
    __load_start_iwram9 = __load_stop_iwram8;
    .iwram9 __iwram_overlay_start : AT(__load_start_iwram9) { KEEP(*(.iwram9 .iwram9.*)) . = ALIGN(4); }
    __load_stop_iwram9 = __load_start_iwram9 + SIZEOF(.iwram9);
    __iwram_overlay_end = __iwram_overlay_start + MAX(SIZEOF(.iwram0), MAX(SIZEOF(.iwram1), MAX(SIZEOF(.iwram2), MAX(SIZEOF(.iwram3), MAX(SIZEOF(.iwram4), MAX(SIZEOF(.iwram5), MAX(SIZEOF(.iwram6), MAX(SIZEOF(.iwram7), MAX(SIZEOF(.iwram8), SIZEOF(.iwram9))))))))));

    /* In a multiboot image .ewram is part of the image, already in place. */
    __ewram_lma = __load_stop_iwram9;
    .ewram (DEFINED(__gba_multiboot) ? __ewram_lma : 0x02000000) : AT(__ewram_lma) {
        __ewram_data_start = .;
        *(.ewram .ewram.*)
        *libc.a:*(.data .data.*) *libg.a:*(.data .data.*) *libm.a:*(.data .data.*)
        *libstdc++.a:*(.data .data.*) *libsupc++.a:*(.data .data.*) *libgcc.a:*(.data .data.*)
        . = ALIGN(4);
        __ewram_data_end = .;
    }

    __ewram_overlay_start = .;
    __load_start_ewram0 = __ewram_lma + SIZEOF(.ewram);
    .ewram0 __ewram_overlay_start : AT(__load_start_ewram0) { KEEP(*(.ewram0 .ewram0.*)) . = ALIGN(4); }
    __load_stop_ewram0 = __load_start_ewram0 + SIZEOF(.ewram0);
    __load_start_ewram1 = __load_stop_ewram0;
    .ewram1 __ewram_overlay_start : AT(__load_start_ewram1) { KEEP(*(.ewram1 .ewram1.*)) . = ALIGN(4); }
    __load_stop_ewram1 = __load_start_ewram1 + SIZEOF(.ewram1);
    __load_start_ewram2 = __load_stop_ewram1;
    .ewram2 __ewram_overlay_start : AT(__load_start_ewram2) { KEEP(*(.ewram2 .ewram2.*)) . = ALIGN(4); }
    __load_stop_ewram2 = __load_start_ewram2 + SIZEOF(.ewram2);
    __load_start_ewram3 = __load_stop_ewram2;
    .ewram3 __ewram_overlay_start : AT(__load_start_ewram3) { KEEP(*(.ewram3 .ewram3.*)) . = ALIGN(4); }
    __load_stop_ewram3 = __load_start_ewram3 + SIZEOF(.ewram3);
    __load_start_ewram4 = __load_stop_ewram3;
    .ewram4 __ewram_overlay_start : AT(__load_start_ewram4) { KEEP(*(.ewram4 .ewram4.*)) . = ALIGN(4); }
    __load_stop_ewram4 = __load_start_ewram4 + SIZEOF(.ewram4);
    __load_start_ewram5 = __load_stop_ewram4;
    .ewram5 __ewram_overlay_start : AT(__load_start_ewram5) { KEEP(*(.ewram5 .ewram5.*)) . = ALIGN(4); }
    __load_stop_ewram5 = __load_start_ewram5 + SIZEOF(.ewram5);
    __load_start_ewram6 = __load_stop_ewram5;
    .ewram6 __ewram_overlay_start : AT(__load_start_ewram6) { KEEP(*(.ewram6 .ewram6.*)) . = ALIGN(4); }
    __load_stop_ewram6 = __load_start_ewram6 + SIZEOF(.ewram6);
    __load_start_ewram7 = __load_stop_ewram6;
    .ewram7 __ewram_overlay_start : AT(__load_start_ewram7) { KEEP(*(.ewram7 .ewram7.*)) . = ALIGN(4); }
    __load_stop_ewram7 = __load_start_ewram7 + SIZEOF(.ewram7);
    __load_start_ewram8 = __load_stop_ewram7;
    .ewram8 __ewram_overlay_start : AT(__load_start_ewram8) { KEEP(*(.ewram8 .ewram8.*)) . = ALIGN(4); }
    __load_stop_ewram8 = __load_start_ewram8 + SIZEOF(.ewram8);
    __load_start_ewram9 = __load_stop_ewram8;
    .ewram9 __ewram_overlay_start : AT(__load_start_ewram9) { KEEP(*(.ewram9 .ewram9.*)) . = ALIGN(4); }
    __load_stop_ewram9 = __load_start_ewram9 + SIZEOF(.ewram9);
    __ewram_overlay_end = __ewram_overlay_start + MAX(SIZEOF(.ewram0), MAX(SIZEOF(.ewram1), MAX(SIZEOF(.ewram2), MAX(SIZEOF(.ewram3), MAX(SIZEOF(.ewram4), MAX(SIZEOF(.ewram5), MAX(SIZEOF(.ewram6), MAX(SIZEOF(.ewram7), MAX(SIZEOF(.ewram8), SIZEOF(.ewram9))))))))));

    /* With __gba_ewram_data, .data follows EWRAM's sections: in a multiboot
       image, which holds those, that is past the image's end. */
    __data_lma = __load_stop_ewram9;
    .data (DEFINED(__gba_ewram_data) ? (DEFINED(__gba_multiboot) ? __image_end : __ewram_overlay_end)
           : __iwram_overlay_end) : AT(__data_lma) {
        __data_start = .;
        *(.data .data.* .gnu.linkonce.d.*)
        . = ALIGN(4);
        __data_end = .;
    }

    .bss __data_end (NOLOAD) : {
        __bss_start = .;
        *(EXCLUDE_FILE(*libc.a:* *libg.a:* *libm.a:* *libstdc++.a:* *libsupc++.a:* *libgcc.a:*)
          .bss EXCLUDE_FILE(*libc.a:* *libg.a:* *libm.a:* *libstdc++.a:* *libsupc++.a:* *libgcc.a:*)
          .bss.* .gnu.linkonce.b.*)
        *(EXCLUDE_FILE(*libc.a:* *libg.a:* *libm.a:* *libstdc++.a:* *libsupc++.a:* *libgcc.a:*) COMMON)
        . = ALIGN(4);
        __bss_end = .;
    }
    __bss_start__ = __bss_start;
    __bss_end__ = __bss_end;

    /* The image ends with the footer and the appended data, both run where
       they lie (in ROM, or in EWRAM in a multiboot image). The footer's
       three words tell where the appended data starts and where the image
       ends, for whatever appends more data to the image; the word at 0xE0
       points at the footer. .appended (and .appended.*) is kept even when
       nothing refers to it and ends on a 256-byte boundary, padded with
       zeros (the start-up code's empty .romend section gives the padding a
       place): that is the image's end, where data joined to the image
       begins, __load_stop_appended (and __rom_end in the cartridge). */
    __data_lma_end = __data_lma + SIZEOF(.data);

    /* The kit's memcpy, memmove, memset and division (runtime/routines/),
       only those the program uses: ARM code that runs wherever it is put,
       in IWRAM past the program's IWRAM sections (past .bss, or with
       __gba_ewram_data past the IWRAM overlays), or, with
       __gba_rom_routines, where its load copy lies (the start-up code's
       copy of it onto itself changes nothing there). */
    __fastcode_lma = __data_lma_end;
    .fastcode (DEFINED(__gba_rom_routines) ? __fastcode_lma
               : ALIGN(DEFINED(__gba_ewram_data) ? __iwram_overlay_end : __bss_end, 4)) : AT(__fastcode_lma) {
        __fastcode_start = .;
        *(.fastcode .fastcode.*)
        . = ALIGN(4);
        __fastcode_end = .;
    }
    __fastcode_lma_end = __fastcode_lma + SIZEOF(.fastcode);
    __iwramhot_vma = ALIGN(DEFINED(__gba_rom_routines) ? (DEFINED(__gba_ewram_data) ? __iwram_overlay_end : __bss_end)
        : __fastcode_end, 4);
    __iwramhot_lma = __fastcode_lma_end;
    __iwramhot_lma_end = __iwramhot_lma + SIZEOF(.iwramhot);

    /* Thread-local storage: the C library's errno and other state, and a
       program's thread_local variables. One block in EWRAM, the initialised
       part (.tdata) copied from the image by the start-up code and the rest
       (.tbss) zero, as all EWRAM past the image is; the start-up code points
       the thread pointer at it (the C library's _set_tls). It lies where
       EWRAM's zeroed data would otherwise begin: past .bss when that is in
       EWRAM, else past the image in a multiboot image, else past .ewram and
       its overlays. The C library knows it by the names below. */
    __tdata_source = __iwramhot_lma_end;
    __tls_vma = DEFINED(__gba_ewram_data) ? __bss_end
        : DEFINED(__gba_multiboot) ? __image_end : __ewram_overlay_end;
    __tls_base = ALIGN(__tls_vma, 8);
    .tdata __tls_base : AT(__tdata_source) {
        *(.tdata .tdata.* .gnu.linkonce.td.*)
        . = ALIGN(4);
    }
    .tbss __tls_base + SIZEOF(.tdata) (NOLOAD) : AT(__tdata_source + SIZEOF(.tdata)) {
        *(.tbss .tbss.* .gnu.linkonce.tb.*)
        *(.tcommon)
        . = ALIGN(4);
    }
    __tdata_size = SIZEOF(.tdata);
    __tdata_source_end = __tdata_source + __tdata_size;
    __tbss_offset = __tdata_size;
    __tbss_size = SIZEOF(.tbss);
    __tls_end = __tls_base + __tdata_size + __tbss_size;
    __tls_align = MAX(ALIGNOF(.tdata), ALIGNOF(.tbss));
    __arm32_tls_tcb_offset = MAX(8, __tls_align);

    .footer __tdata_source_end : AT(__tdata_source_end) {
        __load_start_footer = .;
        __load_break_appended_ptr = .;
        LONG(__load_stop_appended)
        __load_start_appended_ptr = .;
        LONG(__load_start_appended)
        __load_limit_appended_ptr = .;
        LONG(__load_stop_appended)
        __load_stop_footer = .;
    }
    .appended : {
        __appended_start = .;
        KEEP(*(.appended .appended.*))
        KEEP(*(.romend))
        . = ALIGN(256);
        __appended_end = .;
    }
    __load_start_appended = LOADADDR(.appended);
    __load_stop_appended = LOADADDR(.appended) + SIZEOF(.appended);
    __image_end = __appended_end;
    __rom_end = 0x08000000 + (__image_end - __image_start);

    /* EWRAM's zeroed data, past the thread-local block. */
    .sbss ALIGN(__tls_end, 4) (NOLOAD) : {
        __sbss_start = .;
        *(.sbss .sbss.*)
        *libc.a:*(.bss .bss.* COMMON) *libg.a:*(.bss .bss.* COMMON) *libm.a:*(.bss .bss.* COMMON)
        *libstdc++.a:*(.bss .bss.* COMMON) *libsupc++.a:*(.bss .bss.* COMMON) *libgcc.a:*(.bss .bss.* COMMON)
        . = ALIGN(4);
        __sbss_end = .;
    }

    /* The RAM the program's sections use in each kind of working RAM. */
    __iwram_end = __iwramhot_vma + SIZEOF(.iwramhot);
    /* Whether the kit's link may place hot code in IWRAM: not when the
       program keeps its code where it puts it (__gba_rom_code), runs from
       EWRAM (__gba_multiboot) or gives IWRAM to its heap (__gba_iwram_heap). */
    __gba_placement = DEFINED(__gba_rom_code) || DEFINED(__gba_multiboot) || DEFINED(__gba_iwram_heap) ? 0 : 1;
    __ewram_start = 0x02000000;
    __ewram_end = __sbss_end;

    /* The heap (malloc, new): the rest of EWRAM, or of IWRAM up to the
       stack's 1 KiB; the kit's _sbrk keeps it between these two. */
    __heap_start = DEFINED(__gba_iwram_heap) ? ALIGN(__iwram_end, 8) : ALIGN(__ewram_end, 8);
    __heap_end = DEFINED(__gba_iwram_heap) ? 0x03007B00 : 0x02040000;
    end = __heap_start;
    __end__ = __heap_start;
    _end = __heap_start;

    /* The stack's lowest end (runtime/stop/stackguard.cpp): past IWRAM's
       sections (on a 32-byte boundary, for the start-up code's fill),
       where the stack guard starts, or, with __gba_iwram_heap, past the
       heap. */
    __stack_guard_start = DEFINED(__gba_iwram_heap) ? __heap_end : ALIGN(__iwram_end, 32);
    /* With the heap in IWRAM, the guard is taken from the heap's top, so
       that the stack keeps all of its 1 KiB. */
    __stack_guard_in_heap = DEFINED(__gba_iwram_heap) ? 1 : 0;

    /* DevKit Advance's names for the memory map, the load copies, the ends
       of the RAM the sections use and the heap's limit. */
    __memmap_rom_start = 0x08000000;
    __memmap_ewram_start = 0x02000000;
    __memmap_ewram_end = 0x02040000;
    __memmap_iwram_start = 0x03000000;
    __memmap_iwram_end = 0x03008000;
    __load_start_iwram = __iwram_lma;
    __load_stop_iwram = __iwram_lma + SIZEOF(.iwram);
    __load_start_ewram = __ewram_lma;
    __load_stop_ewram = __ewram_lma + SIZEOF(.ewram);
    __load_start_data = __data_lma;
    __load_stop_data = __data_lma_end;
    __iwram_break = __iwram_end;
    __ewram_break = __ewram_end;
    __heap_limit = __heap_end;
    __interrupt_vector = 0x03007FFC;

    /* For the start-up code: the word at 0xC0 (a branch to start in a
       multiboot image), how many words to copy to EWRAM when a multiboot
       image starts from the cartridge, where clearing EWRAM begins, and
       the interrupt vector: the program's __interrupt_handler (either
       spelling), the dispatcher over its IntrTable, or nothing. */
    __multibootentry = DEFINED(__gba_multiboot)
        ? 0xEA000000 + (((start - (__image_start + 0xC0 + 8)) >> 2) & 0xFFFFFF) : 0;
    __multibootwords = DEFINED(__gba_multiboot) ? (__image_end - __image_start) / 4 : 0;
    __ewramclearoffset = DEFINED(__gba_multiboot) ? __image_end - 0x02000000 : 0;
    __intrvector = DEFINED(__interrupt_handler) ? __interrupt_handler
        : DEFINED(_Z19__interrupt_handlerv) ? _Z19__interrupt_handlerv
        : DEFINED(IntrTable) ? __intrdispatch : 0;

    ASSERT(DEFINED(main) || DEFINED(AgbMain) || DEFINED(_Z7AgbMainv),
           "the program has no entry point: define main or AgbMain")
    ASSERT(!DEFINED(__gba_entry_judged_main) || !(DEFINED(AgbMain) || DEFINED(_Z7AgbMainv)),
           "main never returns, so its file left exit out of the link, but AgbMain, in another file, is the program's entry: define AgbMain and main in the same file, or only one of them")
    ASSERT(!DEFINED(__gba_multiboot) || __ewram_overlay_end == __ewram_overlay_start,
           "__gba_multiboot: a multiboot image has no EWRAM overlays (.ewram0 .. .ewram9)")
    ASSERT(!DEFINED(__gba_multiboot) || __ewram_end <= 0x02040000,
           "__gba_multiboot: the image and its EWRAM data do not fit in EWRAM's 256 KiB")
    ASSERT(__iwram_end <= 0x03007B00 || DEFINED(__gba_rom_routines) || __iwram_end - SIZEOF(.fastcode) > 0x03007B00,
           "IWRAM overflowed: the program's IWRAM sections and the kit's memcpy, memset and division reach into the 1 KiB kept for the stack below 0x03007F00; define __gba_rom_routines (int __gba_rom_routines;) to keep the kit's routines in ROM, where they are slower")
    ASSERT(__iwram_end <= 0x03007B00,
           "IWRAM overflowed: the program's IWRAM sections reach into the 1 KiB kept for the stack below 0x03007F00")
    ASSERT(__ewram_end <= 0x02040000, "EWRAM overflowed: the program's EWRAM sections do not fit in 256 KiB")
    ASSERT(__rom_end <= 0x0A000000, "ROM overflowed: the image is larger than 32 MiB")
    ASSERT(SIZEOF(.rel.dyn) == 0,
           "the program needs relocations applied at run time (an ifunc, say), which a GBA program has no loader for")

    /* Not part of the image. */
    .ARM.attributes 0 : { KEEP(*(.ARM.attributes)) KEEP(*(.gnu.attributes)) }
    .note.gnu.arm.ident 0 : { KEEP(*(.note.gnu.arm.ident)) }
    .comment 0 : { *(.comment) }
    .stab 0 : { *(.stab) }
    .stabstr 0 : { *(.stabstr) }
    .stab.excl 0 : { *(.stab.excl) }
    .stab.exclstr 0 : { *(.stab.exclstr) }
    .stab.index 0 : { *(.stab.index) }
    .stab.indexstr 0 : { *(.stab.indexstr) }
    .debug 0 : { *(.debug) }
    .line 0 : { *(.line) }
    .debug_srcinfo 0 : { *(.debug_srcinfo) }
    .debug_sfnames 0 : { *(.debug_sfnames) }
    .debug_aranges 0 : { *(.debug_aranges) }
    .debug_pubnames 0 : { *(.debug_pubnames) }
    .debug_info 0 : { *(.debug_info .gnu.linkonce.wi.*) }
    .debug_abbrev 0 : { *(.debug_abbrev) }
    .debug_line 0 : { *(.debug_line .debug_line.* .debug_line_end) }
    .debug_frame 0 : { *(.debug_frame) }
    .debug_str 0 : { *(.debug_str) }
    .debug_loc 0 : { *(.debug_loc) }
    .debug_macinfo 0 : { *(.debug_macinfo) }
    .debug_weaknames 0 : { *(.debug_weaknames) }
    .debug_funcnames 0 : { *(.debug_funcnames) }
    .debug_typenames 0 : { *(.debug_typenames) }
    .debug_varnames 0 : { *(.debug_varnames) }
    .debug_pubtypes 0 : { *(.debug_pubtypes) }
    .debug_ranges 0 : { *(.debug_ranges) }
    .debug_addr 0 : { *(.debug_addr) }
    .debug_line_str 0 : { *(.debug_line_str) }
    .debug_loclists 0 : { *(.debug_loclists) }
    .debug_macro 0 : { *(.debug_macro) }
    .debug_names 0 : { *(.debug_names) }
    .debug_rnglists 0 : { *(.debug_rnglists) }
    .debug_str_offsets 0 : { *(.debug_str_offsets) }
    .debug_sup 0 : { *(.debug_sup) }
    /* DevKit Advance's place for the link switches: a switch defined there
       still counts, as the switches are tested with DEFINED. */
    /DISCARD/ : { *(.note.GNU-stack) *(.gnu_debuglink) *(.gnu.lto_*) *(.devkitadv.config) }
}
