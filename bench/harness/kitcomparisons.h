// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// The comparisons of the kit's choices `make bench` prints, with the real kit and mGBA.
#pragma once

#include <string>

// Our GBA programs built with the kit and with the faulty compiler pass it turns off back on:
// raw image sizes and the CPU cycles of a workload in mGBA.
void comparecompilerworkarounds();

// The compile stage of examples/hello with the kit's compile-time checks and without them.
void comparekitchecks(int runs);

// What the kit's C library costs a program, for the kit and, when other
// names another kit's folder, for that one beside it.
void reportclibrary(const std::string &other);

// What the stop screen costs programs that never fail: its size, and the
// stack guard's cycles at each interrupt; for another kit beside it too.
void reportstops(const std::string &other);

// The kit's memcpy, memset and division in cycles against the bus's
// limits; another kit's beside them too.
void reportroutines(const std::string &other);

// What the stack's checks cost (cycles an interrupt and of a workload,
// image sizes, the link's time over runs links) for the kit and another
// beside it, and the link's figure of the stack against its use in mGBA.
void reportstack(const std::string &other, int runs);

// Where the kit puts code: workloads' cycles and frames before placement,
// with Thumb code in ROM, placed and with both; the link's time with and
// without placement over runs links, and the stack it leaves.
void reportplacement(int runs);
