// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Fixing a ROM file's header in place.
#pragma once

#include "options.h"

#include <string>

// Rewrites the header of options.path (and pads it when asked); on failure
// returns false, says why in error and leaves the file as it was.
bool fixromfile(const fixoptions &options, std::string &error);

// The smallest power of two that is at least size.
unsigned long long paddedsize(unsigned long long size);
