// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Where the Windows toolchain paths of the command lines live on this machine.
#pragma once

#include <string>

// Where the kit is when DEVKITADV does not say: /opt/devkitadv unless the build chose another folder.
const char *defaultkitdir();

// The toolchain folder: devkitadv (the DEVKITADV variable) when set and not empty, else defaultkitdir().
std::string toolchainroot(const char *devkitadv);

// Maps a program path such as C:\devkitadv\bin\gcc onto the toolchain root;
// backslashes become slashes. Returns an empty string for another drive.
std::string maptoolpath(const std::string &program, const std::string &root);
