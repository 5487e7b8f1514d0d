// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Looking at files of the working directory without changing them.
#pragma once

// Tells whether a file of the working directory can be opened for reading.
bool canopen(const char *name);

// Tells whether the working directory holds a file (or a link to one) of this name.
bool isfile(const char *name);

// The size in bytes of a file of the working directory; -1 when it cannot be read.
long long filesize(const char *name);
