// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// The comparisons `make bench` prints, each run both sides alternately in one process.
#pragma once

#include <string>

// A whole build run of the tool without pauses against the naive shell script, same no-op kit.
void comparetooloverhead(int runs);

// A whole build run of the tool without pauses against another build of it
// (the program other, e.g. one built without the hardening flags), same no-op kit.
void comparetoolbuilds(int runs, const std::string &other);

// copy /b through the tool's interpreter against cat, 32 MiB image plus 64 MiB data.
void comparejoin(int runs);

// The header fixer on a 1 KiB ROM against a 32 MiB ROM.
void compareheaderfix(int runs);

// The tool's peak memory with a 1 GiB ee.dat against a 1 KiB one.
void comparememory(int runs);

