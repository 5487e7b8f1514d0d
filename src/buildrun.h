// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// The build run: cleanup, banner, the three stages, packaging.
#pragma once

// Runs one whole build in the working directory; returns 0 when kwt.gba was made, 1 otherwise.
int buildrun();
