// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Properties the fuzz targets check on every input.
#pragma once

// Stops the run with a message (and so a crash libFuzzer records) when a property does not hold.
void require(bool holds, const char *property);
