// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Window dumps as xwd writes them (the X Window Dump format, version 7), read into
// RGB pictures.
#pragma once

#include "picture.h"

#include <string>

// Reads a dump of a true-colour window with 8 bits a channel; on failure returns false
// and says why.
bool readxwd(const std::string &dump, picture &image, std::string &error);
