// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Wildcard names as the Windows command interpreter matches them.
#pragma once

#include <string>

// Tells whether name matches pattern: '*' any run of characters, '?' one character,
// letters compared without regard to case.
bool matchwildcard(const std::string &pattern, const std::string &name);
