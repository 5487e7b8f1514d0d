// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// The tool's name and version, as the window title and --version show it.
#pragma once

constexpr const char *toolversion = "VelmoraGBA v1.9c";
