// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// The words of a Tcl list, as GCC's test directives are written.
#pragma once

#include <string>
#include <vector>

// Splits text into the words of a Tcl list: blanks separate words, a word
// in braces (which nest) or double quotes keeps its blanks and loses its
// outer braces or quotes. An unclosed brace or quote runs to the end.
std::vector<std::string> tclwords(const std::string &text);
