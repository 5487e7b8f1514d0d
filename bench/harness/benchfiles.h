// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Large files for the measurements.
#pragma once

#include <string>

// Writes size bytes of a repeating, non-zero pattern to path.
void writepattern(const std::string &path, unsigned long long size);

// Makes path a sparse file of size bytes: no data blocks, reads as zeros.
void writesparse(const std::string &path, unsigned long long size);

// The size of a file, or -1 when it is not there.
long long filesize(const std::string &path);

// Removes a file if it is there.
void removefile(const std::string &path);
