// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Telling the user that the run failed, and how.
#pragma once

// Writes one failure line in the diagnosis colour, waits for a key in the prompt colour
// and hands the console back.
void reportfailure(const char *message);
