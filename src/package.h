// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Packaging: the raw image and ee.dat become the finished ROM kwt.gba.
#pragma once

// Joins, removes the intermediates, stamps the header and ends the run; returns the exit status.
int package();
