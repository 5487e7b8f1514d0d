#!/bin/sh
# SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
# SPDX-License-Identifier: MIT
# The build run as a naive port would write it: the same programs and files,
# through a shell, without the pauses, the messages or the diagnoses.
kit=${DEVKITADV:-/opt/devkitadv}
rm -f *.gba *.o *.elf *.sav
"$kit/bin/gcc" -c -O3 -mthumb-interwork main.cpp || exit 1
"$kit/bin/gcc" -marm -mthumb-interwork -o main.elf main.o || exit 1
"$kit/bin/objcopy" -O binary main.elf main.gba || exit 1
cat main.gba ee.dat > kwt.gba || exit 1
rm -f main.gba main.o main.elf
"$kit/tools/gbafix" kwt.gba -tKWT_Advance -cKWTA -v1 > /dev/null || exit 1
