// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// The stage pause: the build run's only wait of its own.
// One implementation per platform: sleep-posix.cpp, sleep-win32.cpp.
#pragma once

// Blocks the calling thread for the given number of milliseconds.
void sleepms(unsigned milliseconds);
