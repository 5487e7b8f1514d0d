// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Explaining a failed stage from whether its input file can be opened.
#pragma once

// After a failed compile stage: main.cpp missing, or the compiler's errors stand above.
void codeerrorcheck();

// After a failed link stage: main.o missing, or the linker found problems in it.
void elferrorcheck();

// After a failed image stage: main.elf missing, or the object copier found problems in it.
void gbaerrorcheck();
