// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
#include "shell/toolpath.h"

// The build says where the kit is installed: VELMORA_KITDIR for make install,
// the package's own folder for the Debian package's build of the tool.
#ifndef DEFAULTKITDIR
#define DEFAULTKITDIR "/opt/devkitadv"
#endif

const char *defaultkitdir() {
  return DEFAULTKITDIR;
}
