// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// The stage pause of a benchmark build: no wait at all, so that a measured run
// shows only the tool's own work around the toolchain.
#include "sleep.h"

void sleepms(unsigned) {}
