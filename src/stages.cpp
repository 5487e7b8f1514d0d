// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
#include "stages.h"

#include "commandlines.h"
#include "diagnose.h"

// Pairs each stage's messages with its command and the function that explains its failure. The
// values follow the field order of stage, and as three of them are strings, swapping two would
// still compile.
const stage stages[3] = {
    {"The ROM source code is being checked. Please wait a moment...",
     compilecommand, "No errors were found. In the process, an .O file was created.", codeerrorcheck},
    {"Making an .elf file from the .o file...",
     linkcommand, "ELF Built! \x02", elferrorcheck},
    {"Making GBA ROM file from the .elf file...",
     imagecommand, "ROM Built! \x02", gbaerrorcheck},
};
