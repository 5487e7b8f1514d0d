// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// The tool's name and version, as the window title and --version show it.
#pragma once

constexpr const char *toolversion = "VelmoraGBA v1.9c";

// Who holds the copyright and the licence, as --version shows them after the version.
constexpr const char *toolcopyright =
    "Copyright (c) 2026 the VelmoraGBA developers\n"
    "License MIT: <https://spdx.org/licenses/MIT.html>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.";
