// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// The one thing every no-op toolchain program does: leave its output file.
#pragma once

// Writes a small fixed image of `size` bytes to path; returns the program's exit status.
int writeoutput(const char *path, unsigned size);
